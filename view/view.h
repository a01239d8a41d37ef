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

/* ---- the palette: every colour the pictures of a maze use, "#rrggbb" ---- */

/* A cell's byte as loaded, in every picture. */
constexpr const char *COLOUR_WALL = "#37474f";   /* "#": dark slate */
constexpr const char *COLOUR_FREE = "#ffffff";   /* " ": white */
constexpr const char *COLOUR_OTHER = "#bdbdbd";  /* any other byte, NUL included: grey */
constexpr const char *COLOUR_START = "#2e7d32";  /* the start: green */
constexpr const char *COLOUR_FINISH = "#d32f2f"; /* "<": red */

/* A route and a search over the maze. */
constexpr const char *COLOUR_TRAIL = "#ffc107";      /* a route's cells, the trail: amber */
constexpr const char *COLOUR_CURRENT = "#4fc3f7";    /* the search's cell, the stop: light blue */
constexpr const char *COLOUR_ROUTE_LINE = "#0d47a1"; /* the route's line: dark blue */
constexpr const char *COLOUR_BAD = "#e040fb";        /* the frame round a bad cell: magenta */
constexpr const char *COLOUR_DEAD = "#8d6e63";       /* a dead end walled off: brown */
constexpr const char *COLOUR_QUEUED = "#4db6ac";     /* BFS: in the queue: teal */
constexpr const char *COLOUR_DONE = "#fff59d";       /* BFS: taken from the queue: pale yellow */

/* The distance map: its scale from near to far, what the start does not reach, its route. */
constexpr const char *COLOUR_NEAR = "#ffeb3b";      /* yellow */
constexpr const char *COLOUR_MIDDLE = "#26a69a";    /* teal */
constexpr const char *COLOUR_FAR = "#283593";       /* indigo */
constexpr const char *COLOUR_UNREACHED = "#f48fb1"; /* pink */
constexpr const char *COLOUR_MAP_ROUTE = "#212121"; /* near black */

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
/* Put a time of us microseconds in seconds, as "1.25s". */
void PutTime(t_sink *sink, std::uint64_t us);

/* Return text as XML character data: markup escaped, any byte outside valid UTF-8 text as "�". */
std::string EscapeXml(const std::string &text);
/* Begin an SVG of width by height cells in *out: the prologue, the title, the squares' group. */
void OpenSvg(t_sink *sink, std::string *out, std::uint32_t width, std::uint32_t height,
             const std::string &title);
/* Put a row of length squares of one colour from cell x, y. */
void PutRect(t_sink *sink, std::uint32_t x, std::uint32_t y, std::uint32_t length,
             const char *colour);
/* Put width by height squares, colours[y * width + x], merged into runs of one colour a row. */
void PutRows(t_sink *sink, const std::vector<const char *> &colours, std::uint32_t width,
             std::uint32_t height);
/* Put a line through the centres of cells, its tag left open for what the picture adds. */
void PutPolyline(t_sink *sink, const std::vector<t_pos> &cells, const char *colour,
                 const char *strokeWidth);
/* End the document and move the rest of its bytes to *out. */
void CloseSvg(t_sink *sink);

/* ---- the route reader and checker (route.cpp): no I/O ---- */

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

/* Which search a replay shows. */
enum t_method { SEARCH_DFS, SEARCH_BFS };

/* What a cell of a replay frame shows, by colour. */
enum t_shade {
    R_WALL,    /* "#" as loaded */
    R_FREE,    /* " " */
    R_OTHER,   /* any other byte, NUL included */
    R_START,   /* the start */
    R_FINISH,  /* "<" */
    R_TRAIL,   /* "*": stepped out of; the shortest route at the end of a BFS */
    R_DEAD,    /* a dead end the search walled off with "#" */
    R_CURRENT, /* the cell the search stands on, or just took from the queue */
    R_QUEUED,  /* BFS: in the queue */
    R_DONE,    /* BFS: taken from the queue */
    R_SHADES
};

/* A search of the loaded maze, recorded for replay. */
struct t_replay {
    t_method search = SEARCH_DFS;
    std::string name;                 /* the maze file's name, for the SVG's title */
    std::vector<char> loaded;         /* the grid as loaded, loaded[y * MAX + x] */
    t_pos start;                      /* where the search begins */
    std::uint32_t width = 0;          /* the picture's columns, as MeasureExtent has them */
    std::uint32_t height = 0;         /* and its rows */
    std::size_t last = 0;             /* the last pass (DFS) or step (BFS); pass 0 is as loaded */
    bool found = false;               /* whether the search reached the finish */
    long length = 0;                  /* found: the route's lines */
    std::vector<t_pos> route;         /* found: the start, the route's cells, the stop */
    t_record record;                  /* DFS: one record per pass */
    t_bfs bfs;                        /* BFS: the search */
    std::vector<std::uint32_t> taken; /* BFS: the step each cell left the queue in */
};

/* The replay at one pass. */
struct t_frame {
    std::size_t pass = 0;
    std::vector<char> cells;  /* what each cell shows as text, before "@" */
    std::vector<char> shades; /* its t_shade, current included */
    t_pos current;            /* shown as "@" */
    std::size_t depth = 0;    /* DFS: nodes on the trail */
    std::size_t walled = 0;   /* DFS: dead ends walled off so far */
    std::size_t queued = 0;   /* BFS: cells in the queue */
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
/* Return the default time a pass shows, in microseconds: the whole replay within 30 s. */
std::uint64_t DefaultPassUs(const t_replay &replay);
/* Return the replay as an animated SVG document, each pass shown for passUs microseconds. */
std::string DrawReplaySvg(const t_replay &replay, std::uint64_t passUs);

/* ---- the player's keys (keys.cpp): no I/O ---- */

/* What a key asks the player. */
enum t_key { K_NONE, K_QUIT, K_PAUSE, K_NEXT, K_BACK, K_FASTER, K_SLOWER, K_FIRST, K_LAST };

/* Return what a key asks, by its character ("q") or KeyboardEvent.key name ("Home"); or K_NONE. */
t_key KeyOf(const std::string &name);
/* Append the keys in bytes a terminal sent: characters, Esc, and arrows, Home and End as CSI
 * or SS3. Returns the bytes used: the rest, an ESC or a sequence cut off, waits for more. */
std::size_t ParseKeys(const char *bytes, std::size_t n, std::vector<t_key> *keys);

#endif
