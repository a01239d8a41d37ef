/* player.cpp -- the player's model: what a key does to the replays played,
 * how time moves them, and what the player's lines say.
 *
 * The clock is a pass number and the time played since it last went on
 * from a pass (a key, a seek, a new speed): pass from + us / passUs. A tick
 * carries the time elapsed, which may hold many passes when a pass is
 * shorter than a frame; counting from the pass gone on from, and not adding
 * a pass a tick, keeps the time of every pass exact. On the last pass the
 * clock stops; space there plays again from pass 0. n and b step one pass
 * and pause, so that the pass stepped to stays in view. */

#include "catalogue.h"
#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

/* What the player's lines say, by t_unit: by passes for DFS, by steps for the other searches. */
struct t_words {
    t_msg status; /* the short status: the pass, of how many */
    t_msg speed;  /* the speed line while playing */
    t_msg paused; /* and while paused */
    t_msg result; /* after the last pass: the result, then the speed */
};
static const t_words WORDS[] = {
    {MSG_PLAYER_PASS, MSG_SPEED_PASS, MSG_PAUSED_PASS, MSG_RESULT_PASS},
    {MSG_PLAYER_STEP, MSG_SPEED_STEP, MSG_PAUSED_STEP, MSG_RESULT_STEP},
};
static_assert(std::size(WORDS) == UNITS, "the player's words for every unit");
/* The keys, in wordings from the whole line to the shortest: each shorter one drops the least
 * useful of the keys left, so that a narrow terminal keeps pause, a step forward and quit. The
 * keys each names, in order, by a letter: p pause, n next, b back, f faster, s slower, h first,
 * e last, q quit; a capital names every key that asks it ("n/→"), a small letter the first. */
static const struct {
    t_msg text;
    const char *keys;
} KEY_WORDINGS[] = {
    {MSG_KEYS_ALL, "pNBfsheq"},  {MSG_KEYS_NO_WORDS, "pNBfsheq"}, {MSG_KEYS_NO_ENDS, "pnbfsq"},
    {MSG_KEYS_NO_SPEED, "pnbq"}, {MSG_KEYS_NO_BACK, "pnq"},       {MSG_KEYS_PAUSE, "pq"},
    {MSG_KEYS_QUIT, "q"},
};

/* Return a wording of the keys filled in with the keys that keys names (as KEY_WORDINGS). */
static std::string KeyWording(t_msg text, const char *keys)
{
    static const char LETTERS[] = "pnbfsheq";
    static const t_key ASKS[] = {K_PAUSE,  K_NEXT,  K_BACK, K_FASTER,
                                 K_SLOWER, K_FIRST, K_LAST, K_QUIT};
    std::vector<std::string> args;
    for (const char *c = keys; *c != '\0'; c++) {
        const char letter = static_cast<char>(*c | 0x20);
        const std::size_t i = static_cast<std::size_t>(std::strchr(LETTERS, letter) - LETTERS);
        const std::vector<std::string> labels = KeyLabels(ASKS[i]);
        args.push_back(letter == *c ? labels[0] : JoinList(labels, "/", "/"));
    }
    return FillAll(Say(text), args);
}

/* ---- the clock ---- */

void StartPlayer(t_player *player, std::uint64_t passUs, bool playing)
{
    player->last = 0;
    for (const t_replay &replay : player->replays)
        player->last = std::max(player->last, replay.last);
    player->pass = 0;
    player->from = 0;
    player->us = 0;
    player->passUs = std::min(PLAYER_SLOWEST_US, std::max(PLAYER_FASTEST_US, passUs));
    player->playing = playing && player->last > 0;
}

/* Go on from the pass shown, now; returns what changed since it showed was at wasUs a pass,
 * playing or not (played). Nothing plays on the last pass. */
static unsigned GoOn(t_player *player, std::size_t was, bool played, std::uint64_t wasUs)
{
    if (player->pass == player->last)
        player->playing = false;
    player->from = player->pass;
    player->us = 0;
    return (player->pass != was ? PLAYER_NEW_PASS : 0) |
           (player->playing != played || player->passUs != wasUs ? PLAYER_NEW_SPEED : 0);
}

unsigned PressKey(t_player *player, t_key key)
{
    const std::size_t was = player->pass;
    const bool played = player->playing;
    const std::uint64_t wasUs = player->passUs;
    unsigned quits = 0;
    switch (key) {
    case K_QUIT:
        player->playing = false;
        quits = PLAYER_QUITS;
        break;
    case K_PAUSE:
        if (player->pass == player->last) {
            player->pass = 0; /* the last pass: play again from the first */
            player->playing = true;
        } else {
            player->playing = !player->playing;
        }
        break;
    case K_NEXT:
        player->playing = false;
        player->pass = std::min(player->last, player->pass + 1);
        break;
    case K_BACK:
        player->playing = false;
        player->pass = player->pass > 0 ? player->pass - 1 : 0;
        break;
    case K_FASTER:
        player->passUs = std::max(PLAYER_FASTEST_US, player->passUs / 2);
        break;
    case K_SLOWER:
        player->passUs = std::min(PLAYER_SLOWEST_US, player->passUs * 2);
        break;
    case K_FIRST:
        player->pass = 0;
        break;
    case K_LAST:
        player->pass = player->last;
        break;
    case K_NONE:
        return 0;
    }
    return quits | GoOn(player, was, played, wasUs);
}

unsigned TickPlayer(t_player *player, std::uint64_t us)
{
    if (!player->playing)
        return 0;
    const std::size_t was = player->pass;
    player->us = us > UINT64_MAX - player->us ? UINT64_MAX : player->us + us;
    const std::uint64_t passes = player->us / player->passUs;
    player->pass = passes >= player->last - player->from
                       ? player->last
                       : player->from + static_cast<std::size_t>(passes);
    if (player->pass < player->last)
        return player->pass != was ? PLAYER_NEW_PASS : 0;
    return GoOn(player, was, true, player->passUs);
}

unsigned SeekPlayer(t_player *player, std::size_t k)
{
    const std::size_t was = player->pass;
    player->pass = std::min(k, player->last);
    return GoOn(player, was, player->playing, player->passUs);
}

unsigned SetPlayerSpeed(t_player *player, std::uint64_t passUs)
{
    const std::uint64_t wasUs = player->passUs;
    player->passUs = std::min(PLAYER_SLOWEST_US, std::max(PLAYER_FASTEST_US, passUs));
    return GoOn(player, player->pass, player->playing, wasUs);
}

unsigned PausePlayer(t_player *player)
{
    const bool played = player->playing;
    player->playing = false;
    return GoOn(player, player->pass, played, player->passUs);
}

std::size_t PassOf(const t_player &player, std::size_t i)
{
    return std::min(player.pass, player.replays[i].last);
}

std::uint64_t NextPassUs(const t_player &player)
{
    if (!player.playing)
        return UINT64_MAX;
    return (player.pass - player.from + 1) * player.passUs - player.us;
}

/* ---- what it says ---- */

std::string PlayerMilliseconds(std::uint64_t us)
{
    if (us >= 10000)
        return std::to_string((us + 500) / 1000);
    const std::uint64_t tenths = (us + 50) / 100;
    return tenths % 10 != 0 ? Decimal(tenths, 1) : std::to_string(tenths / 10);
}

std::vector<t_meaning> PlayerLegend(const t_player &player)
{
    std::vector<t_meaning> legend;
    for (const t_replay &replay : player.replays)
        for (const t_meaning meaning : ReplayLegend(replay))
            if (std::find(legend.begin(), legend.end(), meaning) == legend.end())
                legend.push_back(meaning);
    return legend;
}

/* Return n padded with spaces on the left to the width of last. */
static std::string Padded(std::size_t n, std::size_t last)
{
    const std::string s = std::to_string(n);
    const std::size_t width = std::to_string(last).size();
    return std::string(width - std::min(width, s.size()), ' ') + s;
}

/* Fill where with where the search's cell is in the frame (its numbers padded to the maze's
 * widest, so that they keep their columns) and, when the face shows part of the maze, which
 * part: longest first. */
static void SayWhere(const t_replay &replay, const t_frame &frame, const t_shown &shown,
                     std::vector<std::string> *where)
{
    const std::uint32_t w = std::max<std::uint32_t>(replay.width, 1);
    const std::uint32_t h = std::max<std::uint32_t>(replay.height, 1);
    const std::string row = Padded(frame.current.y, h - 1);
    const std::string column = Padded(frame.current.x, w - 1);
    const std::string cell[3] = {Fill(MSG_WHERE, {row, column}), Fill(MSG_WHERE_MID, {row, column}),
                                 Fill(MSG_WHERE_SHORT, {row, column})};
    if (shown.x == 0 && shown.y == 0 && shown.width >= w && shown.height >= h) {
        *where = {cell[0], cell[1], cell[2]};
        return;
    }
    const std::string y0 = std::to_string(shown.y);
    const std::string y1 = std::to_string(shown.y + shown.height - 1);
    const std::string x0 = std::to_string(shown.x);
    const std::string x1 = std::to_string(shown.x + shown.width - 1);
    const std::string rows = std::to_string(h);
    const std::string columns = std::to_string(w);
    *where = {Fill(MSG_SHOWN, {cell[0], y0, y1, rows, x0, x1, columns}),
              Fill(MSG_SHOWN_MID, {cell[1], y0, y1, rows, x0, x1, columns}),
              Fill(MSG_SHOWN_LESS, {cell[1], y0, y1, x0, x1}),
              Fill(MSG_SHOWN_SHORT, {cell[1], y0, y1, x0, x1}),
              Fill(MSG_SHOWN_SHORT, {cell[2], y0, y1, x0, x1}),
              cell[2]};
}

void PlayerSays(const t_player &player, std::size_t i, const t_frame &frame, const t_shown &shown,
                t_player_says *says)
{
    const t_replay &replay = player.replays[i];
    const t_words &words = WORDS[ViewOf(replay.search).unit];
    const std::string k = Padded(frame.pass, replay.last);
    const std::string of = std::to_string(replay.last);
    const std::string ms = PlayerMilliseconds(player.passUs);
    says->status = {MakeReplayStatus(replay, frame, true), Fill(words.status, {k, of}),
                    Fill(MSG_PLAYER_COUNT, {k, of})};
    if (frame.pass == replay.last) {
        const std::string result = MakeReplayResult(replay);
        says->speed = {Fill(words.result, {result, ms}), result,
                       replay.found ? Fill(MSG_LENGTH_SHORT, {std::to_string(replay.length)})
                                    : std::string(Say(MSG_NONE_SHORT))};
    } else if (player.playing) {
        says->speed = {Fill(words.speed, {ms}), Fill(MSG_SPEED_SHORT, {ms})};
    } else {
        says->speed = {Fill(words.paused, {ms}), Fill(MSG_PAUSED_SHORT, {ms})};
    }
    says->keys.clear();
    for (const auto &wording : KEY_WORDINGS)
        says->keys.push_back(KeyWording(wording.text, wording.keys));
    SayWhere(replay, frame, shown, &says->where);
    /* What the maze's ends are, as MakeEndsNote says it, goes first in every wording that has
     * room for it after the speed. */
    std::vector<std::string> ends;
    if (replay.starts == 0)
        ends.push_back(Fill(MSG_NO_START_SHORT, {NameOf(replay.start)}));
    else if (replay.starts > 1)
        ends.push_back(
            Fill(MSG_STARTS_SHORT, {std::to_string(replay.starts), NameOf(replay.start)}));
    if (replay.finishes == 0)
        ends.emplace_back(Say(MSG_NO_FINISH_SHORT));
    if (ends.empty())
        return;
    /* The note follows each wording, and the wordings that keep the speed come first: the
     * result with the speed in its short form and the note, then the result with the speed
     * alone, before the result that drops the speed for the note. */
    std::vector<std::string> speed;
    const std::string told = JoinList(ends, "; ", "; ");
    const bool result = frame.pass == replay.last;
    for (std::size_t w = 0; w < says->speed.size(); w++) {
        speed.push_back(Fill(MSG_WITH_ENDS, {says->speed[w], told}));
        if (result && w == 0) {
            const std::string brief =
                Fill(MSG_WITH_ENDS, {MakeReplayResult(replay), Fill(MSG_SPEED_SHORT, {ms})});
            speed.push_back(Fill(MSG_WITH_ENDS, {brief, told}));
            speed.push_back(says->speed[0]);
        }
    }
    speed.insert(speed.end(), says->speed.begin() + (result ? 1 : 0), says->speed.end());
    says->speed = speed;
}
