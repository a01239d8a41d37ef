/* pictures.h -- the pictures of a maze, free of I/O: the one palette, the
 * one SVG writer (svg.cpp: the layout of cells and text, the key of colours,
 * the ends' marks, the route's line, the pieces of an animation), which
 * labirint-view's pictures and labirint-gen's carving are drawn by. */

#ifndef PICTURES_H
#define PICTURES_H

#include "digits.h"
#include "grid.h"
#include "labirint.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
    sink->p = PutDigits(sink->p, n);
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
 * viewBox has a unit a cell, cell x, y at x, y: room round the maze lies left of and above 0;
 * lengths of text are in thousandths of a cell. */
struct t_layout {
    std::uint32_t width = 0, height = 0; /* the maze's cells drawn */
    std::uint32_t pixels = 0;            /* a cell's side in pixels */
    std::uint32_t columns = 0; /* the picture's width in cells, room included, wide for text */
    std::uint32_t left = 0;    /* cells of room left of the maze */
    std::uint32_t top = 0;     /* rows of room above it */
    std::uint32_t below = 0;   /* rows of room under it, above the text */
    std::uint32_t font = 0;    /* the text's height, 14 pixels, in thousandths */
    std::uint32_t chars = 0;   /* characters a line of text holds */
    std::uint32_t perLine = 0; /* key entries a line holds */
    std::uint32_t lines = 0;   /* lines of text under the cells: set before OpenSvg */
};

/* Return the layout of a picture of width by height cells, no lines of text yet: the maze in
 * the middle of a picture wide enough for its text. */
t_layout MakeLayout(std::uint32_t width, std::uint32_t height);
/* Give the layout room round the maze for the marks PutEnds puts at the ends in grid, so that
 * every mark lies inside the picture and above its text. */
void FitEnds(t_layout *layout, const t_grid &grid, t_pos start);
/* Return text cut at spaces into lines of at most chars characters. */
std::vector<std::string> WrapText(const std::string &text, std::uint32_t chars);
/* Return the lines a key of n entries takes. */
std::uint32_t KeyLines(const t_layout &layout, std::size_t n);
/* Return the top of line `line` under the cells, in thousandths of a cell. */
std::uint64_t LineTop(const t_layout &layout, std::uint32_t line);
/* Put n thousandths, below 0 too. */
void PutSignedMilli(t_sink *sink, std::int64_t n);
/* Put the x of a point x thousandths of a cell right of the picture's left edge. */
void PutTextX(t_sink *sink, const t_layout &layout, std::uint64_t x);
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
 * cells: inside the cell, or larger than it round the cell on a maze wider than 40 cells
 * (FitEnds makes room for them). */
void PutEnds(t_sink *sink, const t_layout &layout, const t_grid &grid, t_pos start);
/* End the document and move the rest of its bytes to *out. */
void CloseSvg(t_sink *sink);

/* ---- animations (svg.cpp): a picture's frames shown one after another ---- */

/* One change of a cell's shade: at pass `pass` cell `cell` (an index) takes shade `shade`. */
struct t_change {
    std::uint32_t cell;
    std::uint32_t pass;
    char shade;
};

/* How long passes show: pass k from k * num / den microseconds on, exactly. */
struct t_pace {
    std::uint64_t num = 200000;
    std::uint64_t den = 1;
};

/* The longest time a frame may be given, in milliseconds: a minute. */
constexpr std::uint64_t FRAME_MS_MOST = 60000;

/* Return the pace of frames 0 to last: frameMs milliseconds a frame, or by default (0) 200 ms,
 * less when that makes them longer than 30 s. */
t_pace FramePace(std::size_t last, std::uint64_t frameMs = 0);

/* When an animation's frames show, and whether it plays again. */
struct t_clock {
    t_pace pace;
    bool loop = false;
};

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

#endif
