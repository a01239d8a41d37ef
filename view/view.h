/* view.h -- labirint-view's library, free of I/O: reads a route file,
 * checks it against the maze that the solver's loader left in field, draws
 * the two together, measures the maze, replays its search, and writes the
 * pictures as SVG in one palette. Its driver is in driver.h. */

#ifndef VIEW_H
#define VIEW_H

#include "grid.h"
#include "labirint.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/* The rules a route can break, in the order they are checked on a line. */
enum t_fault {
    F_NONE,        /* the route is valid */
    F_FORMAT,      /* the line is not "row column" */
    F_TOO_BIG,     /* a number does not fit 32 bits */
    F_OUTSIDE,     /* the cell lies outside the grid */
    F_START,       /* the cell is the start */
    F_NOT_FREE,    /* the cell is not " " */
    F_TWICE,       /* the cell is on an earlier line too */
    F_APART_ABOVE, /* the cell is not beside the cell of the line above */
    F_APART_START, /* the last line's cell is not beside the start */
    F_NO_STOP      /* no free cell off the path lies between the end and a "<" */
};

/* A route file read and checked against the loaded maze. */
struct t_check {
    std::vector<t_pos> cells; /* line 1 first; ends before a malformed line */
    std::size_t lines;        /* lines in the file */
    t_fault fault;            /* the first rule broken, or F_NONE */
    std::size_t line;         /* its line, from 1; 0 for an empty route */
    std::size_t other;        /* F_TWICE: the earlier line with the same cell */
    std::size_t good;         /* lines from the top that the checker accepted */
    t_pos start;              /* S: where the solver starts */
    bool hasStop;             /* whether a stop cell was found */
    t_pos stop;               /* E: the free cell between the route's end and a "<" */
    long shortest;            /* lines of the shortest valid route, -1 if none */
    t_check() : lines(0), fault(F_NONE), line(0), other(0), good(0), hasStop(false), shortest(-1) {}
};

/* ---- the palette: every colour the pictures of a maze use, "#rrggbb" ----
 *
 * The one source of every picture's colours, listed in labirint-view(1)
 * under COLOURS and checked by tests/palette_check.py: each colour a reader
 * must find has a contrast of at least 3 against the wall and the free
 * cell, and the start, the finish, a walled-off dead end, the trail and the
 * current cell stay apart under simulated protanopia and deuteranopia. */

/* A cell's byte as loaded, in every picture. */
constexpr const char *COLOUR_WALL = "#263238";   /* "#": dark slate */
constexpr const char *COLOUR_FREE = "#ffffff";   /* " ": white */
constexpr const char *COLOUR_OTHER = "#bdbdbd";  /* any other byte, NUL included: grey */
constexpr const char *COLOUR_START = "#20a674";  /* the start: green, with a triangle */
constexpr const char *COLOUR_FINISH = "#f4014c"; /* "<": red, with a ring */

/* A route and a search over the maze. */
constexpr const char *COLOUR_ROUTE = "#c040d8";   /* the route's line, on a white halo: purple */
constexpr const char *COLOUR_STOP = "#3493dc";    /* the stop beside the finish: blue */
constexpr const char *COLOUR_TRAIL = "#df7513";   /* a route's cells, the trail: orange */
constexpr const char *COLOUR_DEAD = "#8a819f";    /* a dead end walled off: grey violet */
constexpr const char *COLOUR_CURRENT = "#3493dc"; /* the search's cell: blue */
constexpr const char *COLOUR_QUEUED = "#9a7fd1";  /* BFS, A*: in the queue: lavender */
constexpr const char *COLOUR_DONE = "#fff59d";    /* taken from the queue, or walked: pale yellow */
constexpr const char *COLOUR_BAD = "#e040fb";     /* the frame round a bad cell: magenta */

/* The distance map: its scale from near to far, and what the start does not reach. */
constexpr const char *COLOUR_NEAR = "#ffe082";      /* light amber */
constexpr const char *COLOUR_MIDDLE = "#239f93";    /* teal */
constexpr const char *COLOUR_FAR = "#9575cd";       /* purple */
constexpr const char *COLOUR_UNREACHED = "#808080"; /* grey */

/* ---- the SVG writer (svg.cpp): no I/O ---- */

/* An SVG document as it is written: bytes gather in block and go to *out a block at a time. */
struct t_sink {
    std::string *out;
    char block[8192];
    char *p; /* the next byte of block */
};

/* Room for the longest piece put in one go (a literal, a number, a <set>). */
constexpr std::size_t SVG_PIECE = 256;

/* The sink's smallest steps are inline: an animated replay puts a few of them a byte. */

/* Move the block to *out when it has less than SVG_PIECE bytes left. */
inline void MakeRoom(t_sink *sink)
{
    if (static_cast<std::size_t>(sink->block + sizeof sink->block - sink->p) < SVG_PIECE) {
        sink->out->append(sink->block, static_cast<std::size_t>(sink->p - sink->block));
        sink->p = sink->block;
    }
}
/* Put a string literal. */
template <std::size_t N> void Put(t_sink *sink, const char (&text)[N])
{
    static_assert(N - 1 <= SVG_PIECE, "a literal longer than a piece");
    MakeRoom(sink);
    std::memcpy(sink->p, text, N - 1);
    sink->p += N - 1;
}
/* Put a colour, "#rrggbb". */
inline void PutColour(t_sink *sink, const char *colour)
{
    MakeRoom(sink);
    std::memcpy(sink->p, colour, 7);
    sink->p += 7;
}
/* Put n in decimal. */
inline void PutNumber(t_sink *sink, std::uint64_t n)
{
    MakeRoom(sink);
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0)
        *sink->p++ = digits[--count];
}
/* Put n bytes as they are. */
void PutBytes(t_sink *sink, const char *bytes, std::size_t n);
/* Put a string as it is. */
void PutText(t_sink *sink, const std::string &text);
/* Put a time of us microseconds in seconds to the millisecond, as "1.25s". */
void PutTime(t_sink *sink, std::uint64_t us);

/* Put a time of num / den microseconds in seconds to the nanosecond, as "0.001904761s". */
void PutExactTime(t_sink *sink, std::uint64_t num, std::uint64_t den);
/* Put n thousandths as a decimal, as "2.8". */
void PutMilli(t_sink *sink, std::uint64_t n);

/* Return text as XML character data: markup escaped, any byte outside valid UTF-8 text as "�". */
std::string EscapeXml(const std::string &text);

/* How a key's entry shows its colour. */
enum t_swatch {
    SWATCH_SQUARE, /* a cell of the colour */
    SWATCH_START,  /* the start's cell and its triangle */
    SWATCH_FINISH, /* the finish's cell and its ring */
    SWATCH_LINE,   /* the route's line on its halo */
    SWATCH_FRAME   /* the frame round a bad cell */
};

/* What a colour means in a picture's key: a row of KEY_ENTRIES (svg.cpp), the one table of the
 * meanings' colours and words. */
enum t_meaning {
    KEY_WALL,
    KEY_FREE,
    KEY_OTHER,
    KEY_START,
    KEY_FINISH,
    KEY_ROUTE,      /* the route picture's line */
    KEY_ROUTE_CELL, /* the route picture's cells */
    KEY_STOP,
    KEY_BAD,
    KEY_TRAIL, /* DFS: stepped out of */
    KEY_DEAD,
    KEY_CURRENT,
    KEY_QUEUED,
    KEY_DONE,
    KEY_END_ROUTE, /* BFS, A*: the route's cells at the end */
    KEY_PATH,      /* the wall follower's path */
    KEY_CUT,       /* the wall follower's cells cut from its path */
    KEY_FOUND,     /* a replay's route line */
    KEY_SHORTEST,  /* the distance map's route line */
    KEY_UNREACHED,
    KEY_LAST_STEP, /* the carving's last step */
    KEY_MEANINGS
};

/* Where a picture puts its cells and, under them, its lines of text (caption and key). The
 * viewBox has a unit a cell; lengths of text are in thousandths of a cell. */
struct t_layout {
    std::uint32_t width = 0, height = 0; /* the maze's cells drawn */
    std::uint32_t pixels = 0;            /* a cell's side in pixels */
    std::uint32_t columns = 0;           /* the picture's width in cells, wide enough for text */
    std::uint32_t font = 0;              /* the text's height, 14 pixels, in thousandths */
    std::uint32_t chars = 0;             /* characters a line of text holds */
    std::uint32_t perLine = 0;           /* key entries a line holds */
    std::uint32_t lines = 0;             /* lines of text under the cells: set before OpenSvg */
};

/* Return the layout of a picture of width by height cells, no lines of text yet. */
t_layout MakeLayout(std::uint32_t width, std::uint32_t height);
/* Return text cut at spaces into lines of at most chars characters. */
std::vector<std::string> WrapText(const std::string &text, std::uint32_t chars);
/* Return the lines a key of n entries takes. */
std::uint32_t KeyLines(const t_layout &layout, std::size_t n);
/* Begin an SVG in *out: the prologue, the title, a white ground, the squares' group. */
void OpenSvg(t_sink *sink, std::string *out, const t_layout &layout, const std::string &title);
/* Put text on line `line` under the cells, from column x thousandths, its tag left open. */
void PutLineText(t_sink *sink, const t_layout &layout, std::uint32_t line, std::uint64_t x);
/* Put text on line `line` under the cells, whole: a caption line. */
void PutCaption(t_sink *sink, const t_layout &layout, std::uint32_t line, const std::string &text);
/* Return the colour ("#rrggbb") a meaning has in every picture's key. */
const char *MeaningColour(t_meaning meaning);
/* Return its words in the key (Russian, a few words). */
const char *MeaningWords(t_meaning meaning);
/* Put the key's entries from line `line` on, perLine a line. */
void PutKey(t_sink *sink, const t_layout &layout, std::uint32_t line,
            const std::vector<t_meaning> &keys);
/* Put a row of length squares of one colour from cell x, y. */
void PutRect(t_sink *sink, std::uint32_t x, std::uint32_t y, std::uint32_t length,
             const char *colour);
/* Put width by height squares, colours[y * width + x], merged into runs of one colour a row. */
void PutRows(t_sink *sink, const std::vector<const char *> &colours, std::uint32_t width,
             std::uint32_t height);
/* Put the route's line through the centres of cells, its group's tag left open for what the
 * picture adds. */
void PutRouteLine(t_sink *sink, const std::vector<t_pos> &cells);
/* End the route's line: drawn on a white halo, so that it shows on every colour. */
void CloseRouteLine(t_sink *sink);
/* Put the marks of the start (a triangle) and of every finish in grid within the layout's
 * cells: inside the cell, or larger than it round the cell on a maze wider than 40 cells. */
void PutEnds(t_sink *sink, const t_layout &layout, const t_grid &grid, t_pos start);
/* End the document and move the rest of its bytes to *out. */
void CloseSvg(t_sink *sink);

/* ---- the route reader and checker (route.cpp): no I/O ---- */

/* The longest route file labirint-view reads: a valid route has fewer than 128 * 128 lines of
 * at most 9 bytes, so anything longer cannot be one. */
constexpr std::size_t ROUTE_LIMIT = 1 << 20;

/* Read a route file's lines into check, up to the first malformed one (its fault). */
void ReadRoute(const std::string &text, t_check *check);
/* Check the route read against the loaded maze: sets start, the first fault, stop, shortest. */
void CheckRoute(t_check *check);
/* Return whether the first fault lies on a cell of the grid, and which, in *cell. */
bool isBadCell(const t_check &check, t_pos *cell);

/* ---- the route drawn (draw.cpp): no I/O ---- */

/* Append what a cell holding c shows: c if printable ASCII, "·" for NUL, "�" otherwise. */
void AppendGlyph(std::string *s, char c);

/* Return the verdict line, without a line end. */
std::string MakeVerdict(const t_check &check);
/* Return the maze with the route drawn in it, a line a row, then the verdict line. */
std::string DrawText(const t_check &check);
/* Return the same picture as an SVG document, with the verdict as its title. */
std::string DrawSvg(const t_check &check);

/* ---- a maze's figures and its distance map (stats.cpp): no I/O ---- */

/* Return the figures as text: the maze, its graph, and a table of the four searches. */
std::string DrawStats(const t_figures &f);
/* Return the figures as one JSON object on one line. */
std::string DrawJson(const t_figures &f);
/* Return the distance map of the loaded maze as SVG: nodes coloured by distance from start. */
std::string DrawDistanceMap(const t_grid &grid, t_pos start);

/* ---- the search replayed (replay.cpp): no I/O ---- */

/* Find the search (t_method, SEARCH_TABLE in grid.h) called name: true, or false when there is
 * none. */
bool FindSearch(const std::string &name, t_method *search);

/* What a cell of a replay frame shows, by colour. */
enum t_shade {
    R_WALL,    /* "#" as loaded */
    R_FREE,    /* " " */
    R_OTHER,   /* any other byte, NUL included */
    R_START,   /* the start */
    R_FINISH,  /* "<" */
    R_TRAIL,   /* "*": stepped out of, the wall follower's path; the route at the end */
    R_DEAD,    /* a dead end the search walled off with "#" */
    R_CURRENT, /* the cell the search stands on, or just took from the queue */
    R_QUEUED,  /* BFS, A*: in the queue */
    R_DONE,    /* BFS, A*: taken from the queue; the wall follower: walked, cut from its path */
    R_SHADES
};

/* The palette's colour of each shade, by t_shade: the replay's SVG, the player and the page. */
extern const char *const SHADE_COLOURS[R_SHADES];

/* One change of a cell's shade: at pass `pass` cell `cell` (an index) takes shade `shade`. */
struct t_change {
    std::uint32_t cell;
    std::uint32_t pass;
    char shade;
};

/* A search of the loaded maze, recorded for replay. */
struct t_replay {
    t_method search = SEARCH_DFS;
    std::string name;            /* the maze file's name, for the SVG's title */
    std::vector<char> loaded;    /* the grid as loaded, loaded[y * MAX + x] */
    t_pos start;                 /* where the search begins */
    std::uint32_t width = 0;     /* the picture's columns, as MeasureExtent has them */
    std::uint32_t height = 0;    /* and its rows */
    std::size_t last = 0;        /* the last pass (DFS) or step; pass 0 is as loaded */
    bool found = false;          /* whether the search reached the finish */
    bool gaveUp = false;         /* the wall follower: whether it went round in a circle */
    long length = 0;             /* found: the route's lines */
    std::vector<t_pos> route;    /* found: the start, the route's cells, the stop */
    t_record record;             /* DFS: one record per pass */
    std::vector<t_change> log;   /* the others: every change after step 0, by cell */
    std::vector<t_pos> at;       /* the others: the current cell at each step, 0 to last */
    std::size_t startQueued = 0; /* BFS, A*: steps before the start leaves the queue */
};

/* The replay at one pass. */
struct t_frame {
    std::size_t pass = 0;
    std::vector<char> cells;  /* what each cell shows as text, before "@" */
    std::vector<char> shades; /* its t_shade, current included */
    t_pos current;            /* shown as "@" */
    std::size_t depth = 0;    /* DFS: nodes on the trail; the wall follower: cells on its path */
    std::size_t walled = 0;   /* DFS: dead ends walled off so far */
    std::size_t queued = 0;   /* BFS, A*: cells in the queue */
};

/* How long passes show: pass k from k * num / den microseconds on, exactly. */
struct t_pace {
    std::uint64_t num = 200000;
    std::uint64_t den = 1;
};

/* Record search over the maze in field, loaded from name; leaves the solver's state as it ends. */
void MakeReplay(t_method search, const std::string &name, t_replay *replay);
/* Fill frame with the replay at pass k; a k past the last pass gives the last. */
void MakeFrame(const t_replay &replay, std::size_t k, t_frame *frame);
/* Return a frame's status: the pass, of how many, its counts (with pad, all of one width). */
std::string MakeReplayStatus(const t_replay &replay, const t_frame &frame, bool pad);
/* Return what the search found: the route's length, or that there is none. */
std::string MakeReplayResult(const t_replay &replay);
/* Return the frame at pass k as text, a line a row, then the status line. */
std::string DrawReplayText(const t_replay &replay, std::size_t k);
/* Return the pace of frames 0 to last: 200 ms a frame, less when that makes them longer than
 * 30 s. */
t_pace FramePace(std::size_t last);
/* Return the default pace of a replay: FramePace of its passes. */
t_pace DefaultPace(const t_replay &replay);
/* Return the default time a pass shows in whole microseconds (DefaultPace's, cut). */
std::uint64_t DefaultPassUs(const t_replay &replay);
/* Return the meanings of the colours a replay shows, its key: by its search, and other bytes
 * when the maze holds any. */
std::vector<t_meaning> ReplayKey(const t_replay &replay);
/* Return the replay as an animated SVG at pace; with loop it plays again after a pause. */
std::string DrawReplaySvg(const t_replay &replay, t_pace pace, bool loop = false);

/* ---- animations (svg.cpp): a picture's frames shown one after another ---- */

/* When an animation's frames show, and whether it plays again. */
struct t_clock {
    t_pace pace;
    bool loop = false;
};

/* The id of the loop's clock, which begins again each time it ends. */
#define LOOP_CLOCK "c"

/* Put when something begins at frame k, as an attribute; with a loop its end with the clock's
 * too, so that the next round begins from frame 0 again. */
void PutBegin(t_sink *sink, const t_clock &clock, std::uint64_t k);
/* Put a square for each cell that changes, grouped by cell, its colours by shade from colours. */
void PutChanges(t_sink *sink, const std::vector<t_change> &changes, const char *const colours[],
                const t_clock &clock);
/* Put one square of colour moved to at[k] in frame k, 0 to the last. */
void PutMoving(t_sink *sink, const std::vector<t_pos> &at, const char *colour,
               const t_clock &clock);
/* Put the loop's clock: a round is frames 0 to last and a pause of 2 s on the last. */
void PutLoopClock(t_sink *sink, std::size_t last, const t_clock &clock);
/* Put on line `line` a counter of frames that follows the animation: word, k, "из" last. */
void PutCounter(t_sink *sink, const t_layout &layout, std::uint32_t line, const char *word,
                std::size_t last, const t_clock &clock);

/* ---- the player's keys (keys.cpp): no I/O ---- */

/* What a key asks the player. */
enum t_key { K_NONE, K_QUIT, K_PAUSE, K_NEXT, K_BACK, K_FASTER, K_SLOWER, K_FIRST, K_LAST };

/* What each asks, in a word, by t_key ("" for K_NONE): the web page's names of its actions. */
extern const char *const REQUEST_NAMES[K_LAST + 1];

/* Return what a key asks, by its character ("q") or KeyboardEvent.key name ("Home"); or K_NONE. */
t_key KeyOf(const std::string &name);
/* Append the keys in bytes a terminal sent: characters, Esc, and arrows, Home and End as CSI
 * or SS3. Returns the bytes used: the rest, an ESC or a sequence cut off, waits for more. */
std::size_t ParseKeys(const char *bytes, std::size_t n, std::vector<t_key> *keys);

#endif
