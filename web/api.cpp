/* api.cpp -- the toolkit's core as a WebAssembly module for the web page.
 *
 * Each exported function takes its input as bytes in the module's memory
 * (the page writes them into a block from lab_alloc), does what one of the
 * programs does on files of those bytes, and returns that program's exit
 * status; what the program prints or writes is left in up to four outputs,
 * read with lab_out_ptr and lab_out_len until the next call. Nothing here
 * decides: loading, the searches, the checker, the figures, the recorder,
 * the player and the generators are the core's, called as the drivers call
 * them. */

#include "gen.h"
#include "grid.h"
#include "labirint.h"
#include "pictures.h"
#include "text.h"
#include "view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

constexpr std::size_t OUTS = 4;
static std::string out[OUTS]; /* what the last call printed or wrote */
static t_player player;       /* the replay the page plays, from lab_replay_open */
static bool hasPlayer = false;
static t_loaded loaded; /* the maze the last call loaded, copied as loaded; lab_edit edits it */

/* Empty every output. */
static void ClearOut()
{
    for (auto &s : out)
        s.clear();
}

/* Load the maze text into the solver's state, as from a fresh start, and copy it into
 * loaded: 0, or -1. The bytes are read where they are, in one piece. */
static int LoadText(const char *maze, std::size_t n)
{
    Reset();
    t_pieces pieces;
    StartPieces(&pieces);
    if (LoadPiece(&pieces, maze, n) < 0 || EndPieces(&pieces) < 0)
        return -1;
    CopyLoaded(&loaded);
    return 0;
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
    if (LoadText(maze, n) < 0)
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

/* Check a route as labirint-view MAZE ROUTE does: 0 valid, 1 invalid, 2 when the maze does not
 * load or the route file is longer than ROUTE_LIMIT. Output 0 is the verdict line; with the
 * bits of draw, output 1 the picture and verdict the program prints, output 2 the same as
 * SVG, and output 3 the first bad cell's column and row bytes (255 255 when it is none) and
 * then the path the route stands for, as far as it is good, a column and a row byte a cell. */
EXPORT(lab_check)
int lab_check(const char *maze, std::size_t n, const char *route, std::size_t m, unsigned draw)
{
    ClearOut();
    if (LoadText(maze, n) < 0 || m > ROUTE_LIMIT)
        return 2;
    t_check check;
    ReadRoute(std::string(route, m), &check);
    CheckRoute(loaded, &check);
    out[0] = MakeVerdict(check);
    if ((draw & DRAW_TEXT) != 0)
        out[1] = DrawText(loaded, check);
    if ((draw & DRAW_SVG) != 0)
        out[2] = DrawSvg(loaded, check);
    if ((draw & DRAW_PATH) != 0) {
        t_pos bad;
        const bool hasBad = isBadCell(check, &bad);
        out[3] += static_cast<char>(hasBad ? bad.x : 255);
        out[3] += static_cast<char>(hasBad ? bad.y : 255);
        for (const t_pos &p : CheckedPath(check)) {
            out[3] += static_cast<char>(p.x);
            out[3] += static_cast<char>(p.y);
        }
    }
    return check.fault == F_NONE ? 0 : 1;
}

/* Measure as labirint-view --stats does: 0, or 2 when the maze does not load. Output 0 is
 * --json's object; with the bits of draw, output 1 the text and output 2 the distance map. */
EXPORT(lab_stats) int lab_stats(const char *maze, std::size_t n, unsigned draw)
{
    ClearOut();
    if (LoadText(maze, n) < 0)
        return 2;
    t_figures figures;
    MeasureLoaded(loaded, &figures);
    out[0] = DrawJson(figures);
    if ((draw & DRAW_TEXT) != 0)
        out[1] = DrawStats(figures);
    if ((draw & DRAW_SVG) != 0)
        out[2] = DrawDistanceMap(loaded);
    return 0;
}

/* Return search as a t_method: the row of SEARCH_TABLE it names, DFS when there is none. */
static t_method MethodOf(unsigned search)
{
    return search < SEARCHES ? static_cast<t_method>(search) : SEARCH_DFS;
}

/* Replay as labirint-view --replay --pass PASS --search NAME does, search
 * the row of NAME in SEARCH_TABLE: 0 when the search reached the finish, 1
 * when not, 2 when the maze does not load. Output 0 is the text it prints. */
EXPORT(lab_replay)
int lab_replay(const char *maze, std::size_t n, unsigned search, std::size_t pass)
{
    ClearOut();
    if (LoadText(maze, n) < 0)
        return 2;
    t_replay replay;
    MakeReplay(loaded, MethodOf(search), "", &replay);
    out[0] = DrawReplayText(replay, pass);
    return replay.found ? 0 : 1;
}

/* ---- the page's player ---- */

/* Record a replay to play, as lab_replay does, and keep it in the player,
 * paused on pass 0 at its default speed: its status. Output 0 is "WIDTH
 * HEIGHT LAST US", the picture's size, the last pass and the time a pass
 * shows by default, in microseconds; output 1 its key, as the animated SVG
 * has it: "#rrggbb words", a meaning a line. */
EXPORT(lab_replay_open) int lab_replay_open(const char *maze, std::size_t n, unsigned search)
{
    ClearOut();
    hasPlayer = false;
    if (LoadText(maze, n) < 0)
        return 2;
    player.replays.assign(1, t_replay());
    t_replay &replay = player.replays[0];
    MakeReplay(loaded, MethodOf(search), "", &replay);
    StartPlayer(&player, DefaultPassUs(replay), false);
    hasPlayer = true;
    out[0] = std::to_string(replay.width) + " " + std::to_string(replay.height) + " " +
             std::to_string(replay.last) + " " + std::to_string(DefaultPassUs(replay));
    for (const t_meaning meaning : ReplayKey(replay))
        out[1] += std::string(MeaningColour(meaning)) + " " + MeaningWords(meaning) + "\n";
    return replay.found ? 0 : 1;
}

/* Draw pass k of the kept replay: 0, or -1 when there is none. Output 0 is
 * the status line --replay prints under the grid; output 1 a t_shade byte
 * per cell of the picture, a row after a row; output 2, at the last pass
 * of a search that found the route, its cells from the start to the stop
 * as column and row bytes. */
EXPORT(lab_frame) int lab_frame(std::size_t k)
{
    ClearOut();
    if (!hasPlayer)
        return -1;
    const t_replay &replay = player.replays[0];
    /* The status is the text's last line; the text ends with a line feed. */
    const std::string text = DrawReplayText(replay, k);
    const std::size_t end = text.size() - 1;
    const std::size_t above = text.rfind('\n', end - 1); /* npos when the grid has no row */
    const std::size_t begin = above == std::string::npos ? 0 : above + 1;
    out[0] = text.substr(begin, end - begin);
    t_frame frame;
    MakeFrame(replay, k, &frame);
    for (std::uint32_t y = 0; y < replay.height; y++)
        for (std::uint32_t x = 0; x < replay.width; x++)
            out[1] += frame.shades[std::size_t{y} * MAX + x];
    if (frame.pass == replay.last)
        for (const t_pos &p : replay.route) {
            out[2] += static_cast<char>(p.x);
            out[2] += static_cast<char>(p.y);
        }
    return 0;
}

/* Return a count the page hands over as a JavaScript number, whole and not negative, as the
 * model takes it: cut, a negative or NaN as 0, one too large to hold as the largest. */
static std::uint64_t CountOf(double n)
{
    if (!(n > 0))
        return 0;
    return n >= 18446744073709551615.0 ? UINT64_MAX : static_cast<std::uint64_t>(n);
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
 * milliseconds as the player words it. */
EXPORT(lab_player_state) int lab_player_state()
{
    ClearOut();
    if (!hasPlayer)
        return -1;
    out[0] = std::to_string(player.pass) + " " + (player.playing ? "1" : "0") + " " +
             std::to_string(player.passUs);
    out[1] = PlayerMilliseconds(player.passUs);
    return 0;
}

/* ---- labirint-gen ---- */

/* Generate as labirint-gen --algorithm A --size WxH --seed N --braid P
 * --ends E -o - does, the values given as one line each in that order (an
 * empty line keeps the default) and read as it reads them: 0 with the maze
 * text in output 0, or 2 with the name of the option that is wrong in
 * output 1 and labirint-gen's message in output 2. */
EXPORT(lab_generate) int lab_generate(const char *values, std::size_t n)
{
    ClearOut();
    std::istringstream in(std::string(values, n));
    std::string v[MAZE_OPTIONS];
    const std::string *given[MAZE_OPTIONS];
    for (int i = 0; i < MAZE_OPTIONS; i++) {
        std::getline(in, v[i]);
        given[i] = v[i].empty() ? nullptr : &v[i];
    }
    t_options options;
    t_refusal refusal;
    if (!ReadMazeOptions(given, &options, &refusal)) {
        out[1] = MAZE_OPTION_NAMES[refusal.option];
        out[2] = refusal.message;
        return 2;
    }
    static t_maze maze; /* 16 KiB of grid: not on the stack */
    if (Generate(options, &maze) < 0) {
        out[1] = "options";
        return 2;
    }
    out[0] = MazeText(maze);
    out[1] = SolutionText(maze);
    return 0;
}

/* ---- the page's editor ---- */

/* Put c at column x of row y of the maze and return 0 with the maze as text
 * in output 0 (a row a line, LF ends, without the NULs after a row's last
 * byte), or -1 when it does not load or (x, y) lies outside the grid. A
 * new start or finish replaces the old: the loader takes only the last
 * ">" as the start. The edit is made in the copy of the maze as loaded;
 * the solver's state is not touched. */
EXPORT(lab_edit)
int lab_edit(const char *maze, std::size_t n, std::uint32_t x, std::uint32_t y, int c)
{
    ClearOut();
    if (LoadText(maze, n) < 0 || x >= MAX || y >= MAX)
        return -1;
    const char put = static_cast<char>(c);
    if (put == CH_START || put == CH_FINISH)
        for (auto &row : loaded.grid)
            for (char &cell : row)
                if (cell == put)
                    cell = CH_FREE;
    loaded.grid[y][x] = put;
    std::string rows;
    for (const auto &row : loaded.grid) {
        std::size_t len = MAX;
        while (len > 0 && row[len - 1] == '\0')
            len--;
        rows.append(row, len);
        rows += '\n';
        if (len > 0)
            out[0] = rows; /* up to the last row that holds a byte */
    }
    return 0;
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

/* ---- the core's names and colours ---- */

/* Fill the outputs with what the page shows by the core's names: 0 the
 * algorithms, one a line; 1 the kinds of ends, an empty line, the
 * searches; 2 the colours of the replay's shades, by t_shade, one a line,
 * then the route line's; 3 the cells the page draws with (wall, free,
 * start, finish), then the t_shade byte that each shows as in a frame.
 * Returns 0. */
EXPORT(lab_names) int lab_names()
{
    ClearOut();
    for (const t_algorithm &algorithm : ALGORITHMS)
        out[0] += std::string(algorithm.name) + "\n";
    for (const t_choice &ends : ENDS_TABLE)
        out[1] += std::string(ends.name) + "\n";
    out[1] += "\n"; /* then the searches */
    for (const t_method_row &search : SEARCH_TABLE)
        out[1] += std::string(search.name) + "\n";
    for (const char *colour : SHADE_COLOURS)
        out[2] += std::string(colour) + "\n";
    out[2] += std::string(COLOUR_ROUTE) + "\n";
    out[3] = {CH_BLOCK, CH_FREE, CH_START, CH_FINISH, R_WALL, R_FREE, R_START, R_FINISH};
    return 0;
}
