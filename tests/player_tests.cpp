/* player_tests.cpp -- the player's model without a terminal: sequences of
 * keys and ticks, each case a row of the table with the state it ends in
 * and what the speed line says then; the exact sum of short ticks; the
 * speed's milliseconds; several searches on one clock; the status lines'
 * wordings. The worked example's depth-first replay has 16 passes. */

#include "testing.h"
#include "text.h"
#include "view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const char WORKED[] = "########\n"
                      "#> #   #\n"
                      "#  # # #\n"
                      "## # # #\n"
                      "#    # <\n"
                      "########\n";

/* A player over the worked example's replays by the searches given, started playing or not
 * at passUs a pass. */
t_player MakePlayer(std::vector<t_method> searches, std::uint64_t passUs, bool playing)
{
    t_player player;
    EXPECT_EQ(LoadText(WORKED), 0);
    for (const t_method search : searches) {
        player.replays.emplace_back();
        MakeReplay(Loaded(), search, "worked.txt", &player.replays.back());
    }
    Reset();
    StartPlayer(&player, passUs, playing);
    return player;
}

/* What the player says under replay i now, shown whole or, given, the part shown. */
t_player_says Says(const t_player &player, std::size_t i, const t_shown *part = nullptr)
{
    t_frame frame;
    MakeFrame(player.replays[i], PassOf(player, i), &frame);
    t_player_says says;
    t_shown shown;
    shown.width = player.replays[i].width;
    shown.height = player.replays[i].height;
    PlayerSays(player, i, frame, part != nullptr ? *part : shown, &says);
    return says;
}

/* Give the player inputs, words apart: a number is a tick of that many microseconds, "Space"
 * the space bar, any other word a key by its name for KeyOf. Returns what the last changed. */
unsigned Give(t_player *player, const std::string &inputs)
{
    std::istringstream words(inputs);
    std::string word;
    unsigned changed = 0;
    while (words >> word) {
        if (word.find_first_not_of("0123456789") == std::string::npos)
            changed = TickPlayer(player, std::stoull(word));
        else
            changed = PressKey(player, KeyOf(word == "Space" ? " " : word));
    }
    return changed;
}

constexpr unsigned PASS = PLAYER_NEW_PASS;
constexpr unsigned SPEED = PLAYER_NEW_SPEED;

struct PlayerCase {
    const char *name;
    std::uint32_t passUs; /* at the start */
    bool playing;         /* at the start */
    const char *inputs;   /* as Give takes them */
    std::uint32_t pass;   /* at the end */
    bool endsPlaying;
    std::uint32_t endsUs;
    unsigned changed;  /* what the last input changed */
    const char *speed; /* the speed line's longest wording at the end */
};

TEST(Player, AnswersKeysAndTicks)
{
    const char *const PLAYING = "Скорость: 200 мс на проход";
    const char *const PAUSED = "Скорость: 200 мс на проход · пауза";
    const char *const FOUND = "Маршрут найден, длина 13 · скорость: 200 мс на проход";
    const PlayerCase cases[] = {
        {"less than a pass's time", 200000, true, "199999", 0, true, 200000, 0, PLAYING},
        {"ticks add up to a pass", 200000, true, "150000 50000", 1, true, 200000, PASS, PLAYING},
        {"a tick of many passes", 1000, true, "5500", 5, true, 1000, PASS,
         "Скорость: 1 мс на проход"},
        {"the last pass stops the clock", 200000, true, "60000000", 16, false, 200000, PASS | SPEED,
         FOUND},
        {"no time passes while paused", 200000, false, "60000000", 0, false, 200000, 0, PAUSED},
        {"space pauses", 200000, true, "450000 Space", 2, false, 200000, SPEED, PAUSED},
        {"space plays on", 200000, false, "Space", 0, true, 200000, SPEED, PLAYING},
        {"space on the last pass plays again from pass 0", 200000, false, "End Space", 0, true,
         200000, PASS | SPEED, PLAYING},
        {"n pauses one pass on", 200000, true, "250000 n", 2, false, 200000, PASS | SPEED, PAUSED},
        {"b pauses one pass back", 200000, true, "450000 b", 1, false, 200000, PASS | SPEED,
         PAUSED},
        {"the arrows as n and b", 200000, false, "ArrowRight ArrowRight ArrowLeft", 1, false,
         200000, PASS, PAUSED},
        {"b on pass 0 stays", 200000, false, "b", 0, false, 200000, 0, PAUSED},
        {"n on the last pass stays", 200000, false, "End n", 16, false, 200000, 0, FOUND},
        {"Home plays on from pass 0", 200000, true, "650000 Home", 0, true, 200000, PASS, PLAYING},
        {"End while playing: the last pass, stopped", 200000, true, "End", 16, false, 200000,
         PASS | SPEED, FOUND},
        {"+ twice as fast, down to 1 ms", 3000, false, "+ = +", 0, false, 1000, 0,
         "Скорость: 1 мс на проход · пауза"},
        {"- half as fast, up to a minute", 40000000, false, "- -", 0, false, 60000000, 0,
         "Скорость: 60000 мс на проход · пауза"},
        {"a key starts the pass's time anew", 200000, true, "150000 + 99999", 0, true, 100000, 0,
         "Скорость: 100 мс на проход"},
        {"... and the new time counts from it", 200000, true, "150000 + 100000", 1, true, 100000,
         PASS, "Скорость: 100 мс на проход"},
        {"q pauses and quits", 200000, true, "250000 q", 1, false, 200000, SPEED | PLAYER_QUITS,
         PAUSED},
        {"Esc as q", 200000, false, "Escape", 0, false, 200000, PLAYER_QUITS, PAUSED},
        {"a key that asks nothing changes nothing", 200000, true, "250000 x", 1, true, 200000, 0,
         PLAYING},
        {"a start below 1 ms is 1 ms", 10, false, "", 0, false, 1000, 0,
         "Скорость: 1 мс на проход · пауза"},
        {"a start above a minute is a minute", 90000000, false, "", 0, false, 60000000, 0,
         "Скорость: 60000 мс на проход · пауза"},
    };
    for (const PlayerCase &c : cases) {
        t_player player = MakePlayer({SEARCH_DFS}, c.passUs, c.playing);
        EXPECT_EQ(Give(&player, c.inputs), c.changed) << c.name;
        EXPECT_EQ(player.pass, c.pass) << c.name;
        EXPECT_EQ(player.playing, c.endsPlaying) << c.name;
        EXPECT_EQ(player.passUs, c.endsUs) << c.name;
        EXPECT_EQ(Says(player, 0).speed.front(), c.speed) << c.name;
    }
}

TEST(Player, ShortTicksLoseNoTime)
{
    /* 1 ms a pass in ticks of 0.7 ms: pass k shows from k ms on, exactly. */
    t_player player = MakePlayer({SEARCH_DFS}, 1000, true);
    std::uint64_t now = 0;
    while (player.playing) {
        TickPlayer(&player, 700);
        now += 700;
        ASSERT_EQ(player.pass, std::min<std::uint64_t>(16, now / 1000)) << now;
    }
    EXPECT_EQ(now, 16100u);
}

TEST(Player, SaysWhenTheNextPassIsDue)
{
    t_player player = MakePlayer({SEARCH_DFS}, 200000, true);
    EXPECT_EQ(NextPassUs(player), 200000u);
    TickPlayer(&player, 350000);
    EXPECT_EQ(NextPassUs(player), 50000u);
    PausePlayer(&player);
    EXPECT_EQ(NextPassUs(player), UINT64_MAX);
    EXPECT_EQ(player.pass, 1u);
}

TEST(Player, SeeksAndSetsTheSpeedWithinItsBounds)
{
    t_player player = MakePlayer({SEARCH_DFS}, 200000, true);
    EXPECT_EQ(SeekPlayer(&player, 5), PLAYER_NEW_PASS);
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(SeekPlayer(&player, SIZE_MAX), PLAYER_NEW_PASS | PLAYER_NEW_SPEED);
    EXPECT_EQ(player.pass, 16u);
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(SetPlayerSpeed(&player, 0), PLAYER_NEW_SPEED);
    EXPECT_EQ(player.passUs, PLAYER_FASTEST_US);
    SetPlayerSpeed(&player, UINT64_MAX);
    EXPECT_EQ(player.passUs, PLAYER_SLOWEST_US);
    EXPECT_EQ(SetPlayerSpeed(&player, PLAYER_SLOWEST_US), 0u);
}

TEST(Player, WordsTheSpeedInMilliseconds)
{
    const struct {
        std::uint64_t us;
        const char *ms;
    } cases[] = {{1000, "1"},   {1049, "1"},   {1050, "1,1"},   {1900, "1,9"},
                 {1950, "2"},   {9949, "9,9"}, {9950, "10"},    {10000, "10"},
                 {10499, "10"}, {10500, "11"}, {200000, "200"}, {60000000, "60000"}};
    for (const auto &c : cases)
        EXPECT_EQ(PlayerMilliseconds(c.us), c.ms) << c.us;
}

TEST(Player, RunsSeveralSearchesOnOneClock)
{
    /* The wall follower ends after 14 steps, the depth-first search after 16 passes. */
    t_player player = MakePlayer({SEARCH_DFS, SEARCH_WALL}, 1000, true);
    ASSERT_EQ(player.replays[1].last, 14u);
    EXPECT_EQ(player.last, 16u);
    TickPlayer(&player, 10000);
    EXPECT_EQ(PassOf(player, 0), 10u);
    EXPECT_EQ(PassOf(player, 1), 10u);
    TickPlayer(&player, 5000);
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(PassOf(player, 0), 15u);
    EXPECT_EQ(PassOf(player, 1), 14u);
    EXPECT_EQ(Says(player, 0).speed.front(), "Скорость: 1 мс на проход");
    EXPECT_EQ(Says(player, 1).speed.front(), "Маршрут найден, длина 13 · скорость: 1 мс на шаг");
    TickPlayer(&player, 1000);
    EXPECT_FALSE(player.playing);
    PressKey(&player, K_BACK);
    EXPECT_EQ(PassOf(player, 0), 15u);
    EXPECT_EQ(PassOf(player, 1), 14u);
    PressKey(&player, K_FIRST);
    EXPECT_EQ(PassOf(player, 1), 0u);
}

TEST(Player, WordsItsLinesLongestFirst)
{
    t_player player = MakePlayer({SEARCH_DFS, SEARCH_BFS}, 200000, false);
    SeekPlayer(&player, 3);
    const t_player_says dfs = Says(player, 0);
    EXPECT_EQ(dfs.status,
              (std::vector<std::string>{"Проход  3 из 16: глубина  2, отгорожено тупиков:  1",
                                        "Проход  3 из 16", " 3/16"}));
    EXPECT_EQ(dfs.speed,
              (std::vector<std::string>{"Скорость: 200 мс на проход · пауза", "200 мс · пауза"}));
    const t_player_says bfs = Says(player, 1);
    EXPECT_EQ(bfs.status[1], "Шаг  3 из 16");
    /* The keys: n forward and b back are words of their own; a narrow terminal keeps pause, a
     * step forward and quit. */
    EXPECT_EQ(dfs.keys, bfs.keys);
    EXPECT_EQ(dfs.keys.front(), "пробел пауза · n/→ вперёд · b/← назад · +/- скорость · "
                                "Home/End начало, конец · q выход");
    EXPECT_EQ(dfs.keys[4], "пробел пауза · n вперёд · q выход");
    EXPECT_EQ(dfs.keys.back(), "q выход");
    PressKey(&player, K_PAUSE);
    EXPECT_EQ(Says(player, 0).speed,
              (std::vector<std::string>{"Скорость: 200 мс на проход", "200 мс"}));
    PressKey(&player, K_LAST);
    EXPECT_EQ(Says(player, 0).speed,
              (std::vector<std::string>{"Маршрут найден, длина 13 · скорость: 200 мс на проход",
                                        "Маршрут найден, длина 13", "длина 13"}));
    EXPECT_EQ(Says(player, 1).speed.back(), "длина 13");
}

/* Where the search is, by row and column; through a window, which rows and columns it shows.
 * Each line's wordings grow shorter, so that the first to fit is the fullest. */
TEST(Player, SaysWhereTheSearchIsAndWhatPartIsShown)
{
    t_player player = MakePlayer({SEARCH_DFS}, 200000, false);
    SeekPlayer(&player, 3);
    EXPECT_EQ(Says(player, 0).where, (std::vector<std::string>{"Клетка поиска: строка 2, столбец 2",
                                                               "клетка 2 2", "2 2"}));
    t_shown part;
    part.x = 2;
    part.y = 1;
    part.width = 4;
    part.height = 3;
    EXPECT_EQ(Says(player, 0, &part).where,
              (std::vector<std::string>{
                  "Клетка поиска: строка 2, столбец 2 · видны строки 1–3 из 6, столбцы 2–5 из 8",
                  "клетка 2 2 · строки 1–3 из 6, столбцы 2–5 из 8",
                  "клетка 2 2 · строки 1–3, столбцы 2–5", "клетка 2 2 · 1–3, 2–5", "2 2 · 1–3, 2–5",
                  "2 2"}));
    const t_player_says says = Says(player, 0, &part);
    for (const std::vector<std::string> *line : {&says.where, &says.keys})
        for (std::size_t k = 1; k < line->size(); k++)
            EXPECT_LT(CountChars((*line)[k]), CountChars((*line)[k - 1])) << (*line)[k];
}

TEST(Player, SaysWhenThereIsNoRoute)
{
    t_player player;
    ASSERT_EQ(LoadText("#####\n#> #<\n#####\n"), 0);
    player.replays.emplace_back();
    MakeReplay(Loaded(), SEARCH_DFS, "none.txt", &player.replays.back());
    Reset();
    StartPlayer(&player, 200000, true);
    TickPlayer(&player, UINT64_MAX);
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(Says(player, 0).speed.back(), "маршрута нет");
}

/* The maze's ends come after the speed in the longer wordings, and the plain ones follow for a
 * narrow terminal: none at all, and two starts, the search from the last. */
TEST(Player, SaysWhatTheMazeLacksBesideTheSpeed)
{
    const struct {
        const char *maze;
        const char *ends;
    } cases[] = {
        {"#####\n#   #\n#####\n", "старта «>» нет, поиск с 0 0; финиша «<» нет"},
        {"######\n#>  >#\n##<###\n", "стартов «>»: 2, поиск с 1 4"},
    };
    for (const auto &c : cases) {
        t_player player;
        ASSERT_EQ(LoadText(c.maze), 0);
        player.replays.emplace_back();
        MakeReplay(Loaded(), SEARCH_DFS, "maze.txt", &player.replays.back());
        Reset();
        StartPlayer(&player, 200000, false);
        const std::string ends = c.ends;
        EXPECT_EQ(Says(player, 0).speed,
                  (std::vector<std::string>{
                      "Скорость: 200 мс на проход · пауза · " + ends, "200 мс · пауза · " + ends,
                      "Скорость: 200 мс на проход · пауза", "200 мс · пауза"}))
            << c.maze;
    }
}

/* At the last pass the note on what the maze lacks follows every wording, fullest first; the
 * result with the speed in short and the note, then with the speed alone, come before the result
 * that drops the speed: a narrow face keeps the note over the bare result, never over the speed. */
TEST(Player, KeepsWhatTheMazeLacksBeforeTheSpeedsWords)
{
    t_player player;
    ASSERT_EQ(LoadText("#####\n#>  #\n#####\n"), 0);
    player.replays.emplace_back();
    MakeReplay(Loaded(), SEARCH_DFS, "maze.txt", &player.replays.back());
    Reset();
    StartPlayer(&player, 200000, false);
    SeekPlayer(&player, player.last);
    const std::vector<std::string> speed = Says(player, 0).speed;
    ASSERT_EQ(speed.size(), 7U);
    const std::string lacks = " · финиша «<» нет";
    const std::string result = "Маршрута нет";
    EXPECT_EQ(speed[0], speed[2] + lacks);
    EXPECT_EQ(speed[1], result + " · 200 мс" + lacks);
    EXPECT_EQ(speed[2], result + " · скорость: 200 мс на проход");
    EXPECT_EQ(speed[3], speed[5] + lacks);
    EXPECT_EQ(speed[4], speed[6] + lacks);
    EXPECT_EQ(speed[5], result);
    EXPECT_LT(CountChars(speed[1]), CountChars(speed[0])) << speed[1];
    EXPECT_LT(CountChars(speed[3]), CountChars(speed[2])) << speed[3];
}

/* At 80 columns a maze with neither a start nor a finish keeps both the speed and the note on
 * the speed line, running, paused and at the last pass: the face shows the first wording that
 * fits but the last column. */
TEST(Player, KeepsTheSpeedAndTheNoteAtEightyColumns)
{
    t_player player;
    ASSERT_EQ(LoadText("#######\n#     #\n# ### #\n#     #\n#######\n"), 0);
    player.replays.emplace_back();
    MakeReplay(Loaded(), SEARCH_DFS, "maze.txt", &player.replays.back());
    Reset();
    const std::string note = "старта «>» нет, поиск с 0 0; финиша «<» нет";
    for (const bool last : {false, true}) {
        for (const bool paused : {false, true}) {
            StartPlayer(&player, 200000, !paused);
            if (last)
                SeekPlayer(&player, player.last);
            const std::vector<std::string> speed = Says(player, 0).speed;
            const auto fits = std::find_if(speed.begin(), speed.end(),
                                           [](const std::string &w) { return CountChars(w) < 80; });
            ASSERT_NE(fits, speed.end());
            EXPECT_NE(fits->find("200 мс"), std::string::npos) << *fits;
            EXPECT_NE(fits->find(note), std::string::npos) << *fits;
        }
    }
}

} // namespace
