/* api.cpp -- the toolkit's core as a WebAssembly module for the web page.
 *
 * Each exported function takes its input as bytes in the module's memory
 * (the page writes them into a block from lab_alloc), does what one of the
 * programs does on files of those bytes, and returns that program's exit
 * status; what the program prints or writes is left in up to four outputs,
 * read with lab_out_ptr and lab_out_len until the next call. The page's own
 * state lives here too: the maze it shows (opened in pieces, edited and
 * undone by the page's editor, page.h) and the player of its searches.
 * Nothing here decides: loading, the searches, the checker, the figures,
 * the recorder, the player, the editor, the generators and the page's words
 * are the core's, called as the drivers call them. */

#include "catalogue.h"
#include "gen.h"
#include "grid.h"
#include "labirint.h"
#include "page.h"
#include "pictures.h"
#include "text.h"
#include "view.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

constexpr std::size_t OUTS = 5;
constexpr std::size_t OUT_REASON = 4; /* why a call answered 2: the program's message */
static std::string out[OUTS];         /* what the last call printed or wrote */
static t_player player;               /* the replay the page plays, from lab_replay_open */
static bool hasPlayer = false;
static t_loaded loaded;      /* the maze the last call loaded, copied as loaded */
static t_editor editor;      /* the page's maze */
static t_loaded checkedMaze; /* the maze of the last lab_check, as loaded */
static t_check checked;      /* and its check, drawn again by lab_check_drawn */
static bool hasChecked = false;

/* Empty every output. */
static void ClearOut()
{
    for (auto &s : out)
        s.clear();
}

/* A maze's text handed over in pieces (lab_text_start, lab_text_piece, lab_text_end), so that
 * the module's memory does not grow with a big text: loaded into the solver's state and into
 * loaded, for the next call that is given no maze (a null pointer). */
static t_pieces textPieces;
static bool textLoaded = false; /* whether the pieces loaded, for the next call */
static std::string textReason;  /* why they did not, as labirint-view says it */

/* Load the maze text into the solver's state, as from a fresh start, and copy it into
 * loaded: 0, or -1 with why in output OUT_REASON. The bytes are read where they are; a null
 * maze is the one handed over in pieces, for one call. */
static int LoadGiven(const char *maze, std::size_t n)
{
    if (maze == nullptr) {
        const bool loads = textLoaded;
        textLoaded = false; /* the call changes the solver's state: the pieces serve one */
        if (!loads)
            out[OUT_REASON] = textReason.empty() ? Fill(MSG_MAZE_STDIN, {""}) : textReason;
        return loads ? 0 : -1;
    }
    if (LoadMazeText(maze, n, &loaded) == 0)
        return 0;
    /* Why, as labirint-view says it of a file redirected in. */
    std::istringstream again(std::string(maze, n));
    out[OUT_REASON] = Fill(MSG_MAZE_STDIN, {ExplainMisfit(again)});
    return -1;
}

/* ---- memory ---- */

/* Return a block of n bytes for input, or null. */
EXPORT(lab_alloc) void *lab_alloc(std::size_t n)
{
    return std::malloc(n > 0 ? n : 1);
}

/* Give back a block from lab_alloc. */
EXPORT(lab_free) void lab_free(void *p)
{
    std::free(p);
}

/* Return where output i of the last call begins. */
EXPORT(lab_out_ptr) const char *lab_out_ptr(std::size_t i)
{
    return i < OUTS ? out[i].data() : nullptr;
}

/* Return the bytes in output i of the last call. */
EXPORT(lab_out_len) std::size_t lab_out_len(std::size_t i)
{
    return i < OUTS ? out[i].size() : 0;
}

/* ---- labirint ---- */

/* Solve as labirint does: 0 with the route file in output 0, -1 when the
 * maze does not load, -3 when there is no route. */
EXPORT(lab_solve) int lab_solve(const char *maze, std::size_t n)
{
    ClearOut();
    if (LoadGiven(maze, n) < 0)
        return -1;
    if (RunSolver().status != 0)
        return -3;
    std::ostringstream route;
    if (SaveTo(route) < 0)
        return -2;
    out[0] = route.str();
    return 0;
}

/* ---- labirint-view ---- */

/* What lab_check and lab_stats draw besides their answer, as bits. */
constexpr unsigned DRAW_TEXT = 1; /* the text the program prints */
constexpr unsigned DRAW_SVG = 2;  /* the SVG it writes with --svg */
constexpr unsigned DRAW_PATH = 4; /* lab_check: the route's cells, for the page */

/* Fill the outputs with the kept check: output 0 the verdict line; with the bits of draw,
 * output 1 the picture and verdict labirint-view prints, output 2 the same as SVG, and output 3
 * the first bad cell's column and row bytes (255 255 when it is none) and then the path the
 * route stands for, as far as it is good, a column and a row byte a cell. Returns the check's
 * status: 0 valid, 1 invalid. */
static int DrawChecked(unsigned draw)
{
    out[0] = MakeVerdict(checked);
    if ((draw & (DRAW_TEXT | DRAW_SVG)) != 0) {
        const t_picture picture =
            DrawCheck(checkedMaze, checked); /* the text and the SVG draw it */
        if ((draw & DRAW_TEXT) != 0)
            out[1] = DrawText(checkedMaze, checked, picture);
        if ((draw & DRAW_SVG) != 0)
            out[2] = WriteSvg(picture);
    }
    if ((draw & DRAW_PATH) != 0) {
        t_pos bad;
        const bool hasBad = isBadCell(checked, &bad);
        out[3] += static_cast<char>(hasBad ? bad.x : 255);
        out[3] += static_cast<char>(hasBad ? bad.y : 255);
        for (const t_pos &p : CheckedPath(checked)) {
            out[3] += static_cast<char>(p.x);
            out[3] += static_cast<char>(p.y);
        }
    }
    return checked.fault == F_NONE ? 0 : 1;
}

/* Check a route as labirint-view MAZE ROUTE does: 0 valid, 1 invalid, 2 when the maze does not
 * load or the route file is longer than ROUTE_LIMIT. The outputs are DrawChecked's, by the bits
 * of draw; the check is kept, so that what it draws can be asked for later without checking
 * the route again (lab_check_drawn). */
EXPORT(lab_check)
int lab_check(const char *maze, std::size_t n, const char *route, std::size_t m, unsigned draw)
{
    ClearOut();
    hasChecked = false;
    if (LoadGiven(maze, n) < 0 || m > ROUTE_LIMIT)
        return 2;
    checkedMaze = loaded;
    checked = t_check();
    ReadRoute(std::string(route, m), &checked);
    CheckRoute(checkedMaze, &checked);
    hasChecked = true;
    return DrawChecked(draw);
}

/* Draw the check the last lab_check kept, by the bits of draw, as lab_check does: its status,
 * or -1 when none is kept (that call refused its maze or route). */
EXPORT(lab_check_drawn) int lab_check_drawn(unsigned draw)
{
    ClearOut();
    return hasChecked ? DrawChecked(draw) : -1;
}

/* Measure as labirint-view --stats does: 0, or 2 when the maze does not load. Output 0 is
 * --json's object; with the bits of draw, output 1 the text and output 2 the distance map. */
EXPORT(lab_stats) int lab_stats(const char *maze, std::size_t n, unsigned draw)
{
    ClearOut();
    if (LoadGiven(maze, n) < 0)
        return 2;
    t_figures figures;
    MeasureLoaded(loaded, &figures);
    out[0] = DrawJson(figures);
    if ((draw & DRAW_TEXT) != 0)
        out[1] = DrawStats(figures);
    if ((draw & DRAW_SVG) != 0)
        out[2] = WriteSvg(DrawDistanceMap(loaded));
    return 0;
}

/* Return search as a t_method: the row of SEARCH_TABLE it names, DFS when there is none. */
static t_method MethodOf(unsigned search)
{
    return search < SEARCHES ? static_cast<t_method>(search) : SEARCH_DFS;
}

/* Replay as labirint-view --replay --pass PASS --search NAME does, search
 * the row of NAME in SEARCH_TABLE and PASS the text of --pass when given
 * is 1 (else the last): 0 when the search reached the finish, 1 when not,
 * 2 when the pass is refused or the maze does not load, output 1 then
 * naming which ("pass", "maze") and output OUT_REASON saying why as the
 * program does. Output 0 is the text it prints. */
EXPORT(lab_replay)
int lab_replay(const char *maze, std::size_t n, const char *passText, std::size_t m,
               unsigned search, unsigned given)
{
    ClearOut();
    std::size_t pass = SIZE_MAX;
    if (given != 0 && !ReadPass(std::string(passText, m), &pass, &out[OUT_REASON])) {
        out[1] = "pass";
        return 2;
    }
    if (LoadGiven(maze, n) < 0) {
        out[1] = "maze";
        return 2;
    }
    t_replay replay;
    MakeReplay(loaded, MethodOf(search), "", &replay);
    out[0] = DrawReplayText(replay, pass);
    return replay.found ? 0 : 1;
}

/* ---- the page's player ---- */

/* Return a count the page hands over as a JavaScript number, whole and not negative, as the
 * model takes it: cut, a negative or NaN as 0, one too large to hold as the largest. */
static std::uint64_t CountOf(double n)
{
    if (!(n > 0))
        return 0;
    return n >= 18446744073709551615.0 ? UINT64_MAX : static_cast<std::uint64_t>(n);
}

/* Return the part of replay i's maze the page shows: all of it. */
static t_shown WholeOf(std::size_t i)
{
    t_shown shown;
    shown.width = player.replays[i].width;
    shown.height = player.replays[i].height;
    return shown;
}

/* Record the searches of mask (bit i: SEARCH_TABLE's row i; none, dfs) over maze, which the
 * solver's state holds as loaded, and keep them in the player, at pass (past the last, the
 * last), us a pass (0 or less: the longest replay's default; kept within the player's bounds)
 * and playing or not. Returns the first replay's status: 0 when it reached the finish, 1 when
 * not. Output 0 is "WIDTH HEIGHT LAST US", the picture's size, the last pass and the time of
 * a pass in microseconds, then a line a replay: its search's row in SEARCH_TABLE and its last
 * pass; output 1 the colours the replays show, as the animated SVG's legend has them: "#rrggbb
 * words", a meaning a line. */
static int Play(const t_loaded &maze, unsigned mask, double pass, double us, bool playing)
{
    if ((mask & ((1U << SEARCHES) - 1)) == 0)
        mask = 1U << SEARCH_DFS;
    player.replays.clear();
    for (unsigned search = 0; search < SEARCHES; search++)
        if ((mask & (1U << search)) != 0) {
            player.replays.emplace_back();
            /* DFS runs on the solver's state, so it goes first, while that holds the maze. */
            MakeReplay(maze, static_cast<t_method>(search), "", &player.replays.back());
        }
    const t_replay *longest = &player.replays[0];
    for (const t_replay &replay : player.replays)
        longest = replay.last > longest->last ? &replay : longest;
    StartPlayer(&player, us > 0 ? std::max<std::uint64_t>(1, CountOf(us)) : DefaultPassUs(*longest),
                false);
    const std::uint64_t shown = CountOf(pass);
    SeekPlayer(&player, shown > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(shown));
    if (playing && player.pass < player.last)
        PressKey(&player, K_PAUSE);
    hasPlayer = true;
    const t_replay &first = player.replays[0];
    out[0] = std::to_string(first.width) + " " + std::to_string(first.height) + " " +
             std::to_string(player.last) + " " + std::to_string(player.passUs) + "\n";
    for (const t_replay &replay : player.replays)
        out[0] += std::to_string(replay.search) + " " + std::to_string(replay.last) + "\n";
    for (const t_meaning meaning : PlayerLegend(player))
        out[1] += std::string(MeaningColour(meaning)) + " " + MeaningWords(meaning) + "\n";
    return first.found ? 0 : 1;
}

/* Record the search (SEARCH_TABLE's row) over maze, as lab_replay does, and keep it in the
 * player, paused on pass 0 at its default speed: its status, 2 when the maze does not load.
 * The outputs are Play's. */
EXPORT(lab_replay_open) int lab_replay_open(const char *maze, std::size_t n, unsigned search)
{
    ClearOut();
    hasPlayer = false;
    if (LoadGiven(maze, n) < 0)
        return 2;
    return Play(loaded, 1U << MethodOf(search), 0, 0, false);
}

/* Record the searches of mask over the page's maze and keep them in the player, as Play does
 * (pass, us and playing as there): its status, 2 when the page has no maze. The editor's last
 * step left its maze loaded in the solver's state; it is loaded again only when a call since
 * has changed that state (a solve, a replay, another maze). */
EXPORT(lab_play) int lab_play(unsigned mask, double pass, double us, int playing)
{
    ClearOut();
    hasPlayer = false;
    if (!editor.has)
        return 2;
    if (!isHeldAsLoaded(editor.maze) &&
        LoadMazeText(editor.text.data(), editor.text.size(), &loaded) < 0)
        return 2;
    return Play(editor.maze, mask, pass, us, playing != 0);
}

/* Draw pass k of kept replay i (past its last, its last): 0, or -1 when there is none. Output
 * 0 is the status line the player shows under it, in its longest wording; output 1 a t_shade
 * byte per cell of the picture, a row after a row, the start in its own colour at pass 0;
 * output 2, at the last pass of a search that found the route, its cells from the start to the
 * stop as column and row bytes; output 3, at its last pass, what the search found. */
EXPORT(lab_frame) int lab_frame(unsigned i, double k)
{
    ClearOut();
    if (!hasPlayer || i >= player.replays.size())
        return -1;
    const t_replay &replay = player.replays[i];
    const std::uint64_t pass = CountOf(k);
    t_frame frame;
    MakeFrame(replay, pass > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(pass), &frame);
    ShowStartFirst(replay, &frame);
    t_player_says says;
    PlayerSays(player, i, frame, WholeOf(i), &says);
    out[0] = says.status[0];
    out[1].resize(std::size_t{replay.width} * replay.height);
    char *cell = &out[1][0];
    for (std::uint32_t y = 0; y < replay.height; y++)
        for (std::uint32_t x = 0; x < replay.width; x++)
            *cell++ = frame.shades[std::size_t{y} * MAX + x];
    if (frame.pass == replay.last) {
        for (const t_pos &p : replay.route) {
            out[2] += static_cast<char>(p.x);
            out[2] += static_cast<char>(p.y);
        }
        out[3] = MakeReplayResult(replay);
    }
    return 0;
}

/* Answer the request called name, its word in REQUEST_NAMES ("pause"), as the player does
 * the key that asks it: what it changed (PLAYER_ bits; 0 for a word that asks nothing), or -1
 * when no replay is kept. */
EXPORT(lab_player_ask) int lab_player_ask(const char *name, std::size_t n)
{
    if (!hasPlayer)
        return -1;
    const std::string word(name, n);
    t_key key = K_NONE;
    for (int k = K_NONE + 1; k <= K_LAST; k++)
        if (word == REQUEST_NAMES[k])
            key = static_cast<t_key>(k);
    return static_cast<int>(PressKey(&player, key));
}

/* Let us microseconds pass in the player: what changed, or -1 when no replay is kept. */
EXPORT(lab_player_tick) int lab_player_tick(double us)
{
    return hasPlayer ? static_cast<int>(TickPlayer(&player, CountOf(us))) : -1;
}

/* Show pass k (past the last, the last), playing on if it plays: what changed, or -1. */
EXPORT(lab_player_seek) int lab_player_seek(double k)
{
    if (!hasPlayer)
        return -1;
    const std::uint64_t pass = CountOf(k);
    return static_cast<int>(
        SeekPlayer(&player, pass > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(pass)));
}

/* Set the time of a pass, in microseconds, within the player's bounds: what changed, or -1. */
EXPORT(lab_player_speed) int lab_player_speed(double us)
{
    return hasPlayer ? static_cast<int>(SetPlayerSpeed(&player, CountOf(us))) : -1;
}

/* Say where the player is: 0, or -1 when no replay is kept. Output 0 is "PASS PLAYING US",
 * the pass shown, 1 or 0, and the time of a pass in microseconds; output 1 that time in
 * milliseconds as the player words it; output 2 the speed line it shows under the longest
 * replay, and output 3 its keys, each in its longest wording. */
EXPORT(lab_player_state) int lab_player_state()
{
    ClearOut();
    if (!hasPlayer)
        return -1;
    out[0] = std::to_string(player.pass) + " " + (player.playing ? "1" : "0") + " " +
             std::to_string(player.passUs);
    out[1] = PlayerMilliseconds(player.passUs);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < player.replays.size(); i++)
        longest = player.replays[i].last > player.replays[longest].last ? i : longest;
    t_frame frame;
    MakeFrame(player.replays[longest], PassOf(player, longest), &frame);
    t_player_says says;
    PlayerSays(player, longest, frame, WholeOf(longest), &says);
    out[2] = says.speed[0];
    out[3] = says.keys[0];
    return 0;
}

/* ---- labirint-gen ---- */

/* Read the values of a maze's options, empty ones left to the default, into *options as
 * labirint-gen reads them: true, or false with the option that is wrong in output 1 and
 * labirint-gen's message in output 2. */
static bool ReadGiven(const std::string (&v)[MAZE_OPTIONS], t_options *options)
{
    const std::string *given[MAZE_OPTIONS];
    for (int i = 0; i < MAZE_OPTIONS; i++)
        given[i] = v[i].empty() ? nullptr : &v[i];
    t_refusal refusal;
    if (ReadMazeOptions(given, options, &refusal))
        return true;
    out[1] = MAZE_OPTION_NAMES[refusal.option];
    out[2] = refusal.message;
    return false;
}

/* Generate as labirint-gen --algorithm A --size WxH --seed N --braid P
 * --ends E -o - does, each value a text of its own in that order (an empty
 * one keeps the default), read as it reads them: 0 with the maze text in
 * output 0 and its solution, the route file --solution writes, in output 1;
 * or 2 with the name of the option that is wrong in output 1 and
 * labirint-gen's message in output 2. */
EXPORT(lab_generate)
int lab_generate(const char *algorithm, std::size_t an, const char *size, std::size_t sn,
                 const char *seed, std::size_t dn, const char *braid, std::size_t bn,
                 const char *ends, std::size_t en)
{
    ClearOut();
    const std::string v[MAZE_OPTIONS] = {std::string(algorithm, an), std::string(size, sn),
                                         std::string(seed, dn), std::string(braid, bn),
                                         std::string(ends, en)};
    t_options options;
    if (!ReadGiven(v, &options))
        return 2;
    static t_maze maze; /* 16 KiB of grid: not on the stack */
    if (Generate(options, &maze) < 0) {
        out[1] = "options";
        return 2;
    }
    out[0] = MazeText(maze);
    out[1] = SolutionText(maze);
    return 0;
}

/* labirint-gen --count COUNT --fields FIELDS --jsonl - with the options given as lab_generate
 * takes them (FIELDS empty: a line's default keys), read as it reads them: 0 with the run's
 * first lines, at most a chunk of them, in output 0; or 2 with the option that is wrong in
 * output 1 and labirint-gen's message in output 2. A script makes a whole run a chunk a call,
 * each from the seed after the last one's. */
EXPORT(lab_dataset)
int lab_dataset(const char *algorithm, std::size_t an, const char *size, std::size_t sn,
                const char *seed, std::size_t dn, const char *braid, std::size_t bn,
                const char *ends, std::size_t en, const char *count, std::size_t cn,
                const char *fields, std::size_t fn)
{
    ClearOut();
    const std::string v[MAZE_OPTIONS] = {std::string(algorithm, an), std::string(size, sn),
                                         std::string(seed, dn), std::string(braid, bn),
                                         std::string(ends, en)};
    t_options options;
    if (!ReadGiven(v, &options))
        return 2;
    std::uint64_t n = 0;
    t_fields keys = DefaultFields();
    std::string message;
    if (!ReadCount(std::string(count, cn), &n, &message) ||
        !SeedsLeft(options.seed, n, "--count", &message)) {
        out[1] = "count";
        out[2] = message;
        return 2;
    }
    if (fn > 0 && !ReadFields(std::string(fields, fn), &keys, &message)) {
        out[1] = "fields";
        out[2] = message;
        return 2;
    }
    static t_line_work work; /* a maze's 16 KiB of grid: not on the stack */
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(n, CHUNK); i++) {
        t_options line = options;
        line.seed += i;
        AddDataLine(line, keys, t_guard{}, &work, &out[0]);
    }
    return 0;
}

/* ---- the page's maze ---- */

constexpr std::size_t PIECE_BYTES = 1 << 20; /* the most bytes of a file handed over at once */
static char piece[PIECE_BYTES];              /* where the page puts each piece of a file */
static t_pieces pieces;                      /* the file being opened */

/* Return where the page puts a piece of a file for lab_open_piece, PIECE_BYTES long. */
EXPORT(lab_open_block) char *lab_open_block()
{
    return piece;
}

/* Return how many bytes lab_open_block's block holds. */
EXPORT(lab_open_block_size) std::size_t lab_open_block_size()
{
    return PIECE_BYTES;
}

/* Begin opening a maze file, given in pieces: returns 0. */
EXPORT(lab_open_start) int lab_open_start()
{
    Reset();
    pieces.keep = true;
    StartPieces(&pieces);
    return 0;
}

/* Load the next n bytes of the file, put into lab_open_block's block: 0, or -1 once it does not
 * load (more than 128 rows or a line longer than 128 bytes). */
EXPORT(lab_open_piece) int lab_open_piece(std::size_t n)
{
    return LoadPiece(&pieces, piece, n < PIECE_BYTES ? n : PIECE_BYTES);
}

/* End the file: 0 when it loaded and its rows (without the blank lines after the last) are now
 * the page's maze, one step to undo; -1 when it did not, the page's maze as it was and output 0
 * why, as labirint-view words it. */
EXPORT(lab_open_end) int lab_open_end()
{
    ClearOut();
    const bool loads = EndPieces(&pieces) == 0 && OpenMaze(&editor, pieces.rows);
    if (!loads)
        out[0] = MisfitReason(pieces.misfit);
    pieces.rows = std::string(); /* its memory too */
    pieces.blank = std::string();
    return loads ? 0 : -1;
}

/* Begin handing a maze's text over in pieces, for the next call given no maze. */
EXPORT(lab_text_start) void lab_text_start()
{
    Reset();
    textPieces = t_pieces();
    StartPieces(&textPieces);
    textLoaded = false;
    textReason.clear();
}

/* Load the next n bytes of the text, put into lab_open_block's block: 0, or -1 once it does
 * not load. */
EXPORT(lab_text_piece) int lab_text_piece(std::size_t n)
{
    return LoadPiece(&textPieces, piece, n < PIECE_BYTES ? n : PIECE_BYTES);
}

/* End the text: 0 when it loaded, -1 when not (the next call then says why). */
EXPORT(lab_text_end) int lab_text_end()
{
    textLoaded = EndPieces(&textPieces) == 0;
    if (textLoaded)
        CopyLoaded(&loaded);
    else
        textReason = Fill(MSG_MAZE_STDIN, {MisfitReason(textPieces.misfit)});
    return textLoaded ? 0 : -1;
}

/* Put the page's maze file in output 0: 0, or -1 when it has none. */
EXPORT(lab_maze) int lab_maze()
{
    ClearOut();
    if (!editor.has)
        return -1;
    out[0] = editor.text;
    return 0;
}

/* Return cell (x, y) as a t_pos. */
static t_pos MakePos(std::uint32_t x, std::uint32_t y)
{
    t_pos p;
    p.x = x;
    p.y = y;
    return p;
}

/* Each of these edits the page's maze as its editor does (StartStroke, StrokeTo, EndStroke,
 * ToggleWall, PlaceStart, PlaceFinish, UndoEdit, RedoEdit): 1 when the maze changed, else 0. */
EXPORT(lab_stroke_start) int lab_stroke_start(std::uint32_t x, std::uint32_t y)
{
    return StartStroke(&editor, MakePos(x, y)) ? 1 : 0;
}
EXPORT(lab_stroke_to) int lab_stroke_to(std::uint32_t x, std::uint32_t y)
{
    return StrokeTo(&editor, MakePos(x, y)) ? 1 : 0;
}
EXPORT(lab_stroke_end) int lab_stroke_end()
{
    EndStroke(&editor);
    return 0;
}
EXPORT(lab_wall) int lab_wall(std::uint32_t x, std::uint32_t y)
{
    return ToggleWall(&editor, MakePos(x, y)) ? 1 : 0;
}
EXPORT(lab_put_start) int lab_put_start(std::uint32_t x, std::uint32_t y)
{
    return PlaceStart(&editor, MakePos(x, y)) ? 1 : 0;
}
EXPORT(lab_put_finish) int lab_put_finish(std::uint32_t x, std::uint32_t y)
{
    return PlaceFinish(&editor, MakePos(x, y)) ? 1 : 0;
}
EXPORT(lab_undo) int lab_undo()
{
    return UndoEdit(&editor) ? 1 : 0;
}
EXPORT(lab_redo) int lab_redo()
{
    return RedoEdit(&editor) ? 1 : 0;
}

/* Return whether cell (x, y) of the page's maze is an end the pointer may drag: 1 or 0. */
EXPORT(lab_is_end) int lab_is_end(std::uint32_t x, std::uint32_t y)
{
    const t_pos p = MakePos(x, y);
    return isStartAt(editor, p) || CellOf(editor.maze.grid, p) == CH_FINISH ? 1 : 0;
}

/* Return what the key called name asks of the player, by its KeyboardEvent.key name, as the
 * terminal player has it: a t_key, K_NONE for a key that asks nothing; output 0 is its word in
 * REQUEST_NAMES ("pause"; "" for nothing). */
EXPORT(lab_key) int lab_key(const char *name, std::size_t n)
{
    ClearOut();
    const t_key key = KeyOf(std::string(name, n));
    out[0] = REQUEST_NAMES[key];
    return key;
}

/* ---- the page's words ---- */

/* Put the page's words in output 0, "NAME TEXT" a line: returns 0. */
EXPORT(lab_words) int lab_words()
{
    ClearOut();
    for (std::size_t i = 0; i < PAGE_WORD_COUNT; i++)
        out[0] += std::string(PAGE_WORDS[i].name) + " " + PageText(PAGE_WORDS[i]) + "\n";
    return 0;
}

/* Fill the page's text called name with values, one a line (up to three), into output 0:
 * 0, or -1 when there is no such text. */
EXPORT(lab_fill) int lab_fill(const char *name, std::size_t n, const char *values, std::size_t m)
{
    ClearOut();
    const std::string word(name, n);
    std::string v[3];
    std::size_t at = 0;
    const std::string given(values, m);
    for (std::string &value : v) {
        const std::size_t feed = std::min(given.find('\n', at), given.size());
        if (at < given.size())
            value = given.substr(at, feed - at);
        at = feed + 1;
    }
    for (std::size_t i = 0; i < PAGE_WORD_COUNT; i++)
        if (word == PAGE_WORDS[i].name) {
            out[0] = Fill(PageText(PAGE_WORDS[i]).c_str(), {v[0], v[1], v[2]});
            return 0;
        }
    return -1;
}

/* ---- the core's names and colours ---- */

/* Fill the outputs with what the page shows by the core's names: 0 the
 * algorithms, one a line; 1 the kinds of ends, an empty line, the
 * searches, an empty line, their words in labirint-view's usage; 2 the
 * colours of the replay's shades, by t_shade, one a line, then the route
 * line's, then the marks of a checked route as "#rrggbb words" (its line,
 * the first bad cell's frame); 3 the cells the page draws with (wall,
 * free, start, finish), then the t_shade byte that each shows as in a
 * frame. Returns 0. */
EXPORT(lab_names) int lab_names()
{
    ClearOut();
    for (const t_algorithm &algorithm : ALGORITHMS)
        out[0] += std::string(algorithm.name) + "\n";
    for (const t_named &ends : ENDS_TABLE)
        out[1] += std::string(ends.name) + "\n";
    out[1] += "\n"; /* then the searches */
    for (const t_method_row &search : SEARCH_TABLE)
        out[1] += std::string(search.name) + "\n";
    out[1] += "\n"; /* then their words in labirint-view's usage */
    for (const t_choice &search : SearchChoices())
        out[1] += std::string(search.words) + "\n";
    for (const char *colour : SHADE_COLOURS)
        out[2] += std::string(colour) + "\n";
    out[2] += std::string(COLOUR_ROUTE) + "\n";
    out[3] = {CH_BLOCK,   CH_FREE,    CH_START,    CH_FINISH,
              SHADE_WALL, SHADE_FREE, SHADE_START, SHADE_FINISH};
    /* then the marks of a checked route: its line and the first bad cell's frame */
    for (const t_meaning meaning : {LEGEND_ROUTE, LEGEND_BAD})
        out[2] += std::string(MeaningColour(meaning)) + " " + MeaningWords(meaning) + "\n";
    return 0;
}
