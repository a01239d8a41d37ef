/* pictures.h -- the pictures of a maze, free of I/O: the one palette, the
 * one list of cells' shades, the legend's meanings, and the picture as a
 * value (t_picture) that labirint-view's and labirint-gen's builders fill
 * in and the writers draw: SVG (svg.cpp), one file a format. */

#ifndef PICTURES_H
#define PICTURES_H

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

/* How a cell looks in every picture: the one list of cells' shades. A picture's cell holds one
 * of these, or SHADE_SCALE + i for the colour i of its scale (the distance map's). */
enum t_shade {
    SHADE_WALL,    /* "#" as loaded */
    SHADE_FREE,    /* " " */
    SHADE_OTHER,   /* any other byte, NUL included */
    SHADE_START,   /* the start */
    SHADE_FINISH,  /* "<" */
    SHADE_TRAIL,   /* "*": a checked route's cells; a search's trail, its route at the end */
    SHADE_DEAD,    /* a dead end the search walled off with "#" */
    SHADE_CURRENT, /* the cell the search stands on, or just took from the queue */
    SHADE_QUEUED,  /* BFS, A*: in the queue */
    SHADE_DONE,    /* BFS, A*: taken from the queue; the wall follower: walked, cut from its path */
    SHADE_STOP,    /* a checked route's stop beside the finish */
    SHADE_UNREACHED, /* the distance map: a free cell the start does not reach */
    SHADES,
    SHADE_SCALE = SHADES
};

/* The palette's colour of each shade, by t_shade: every writer, the player and the page. */
extern const char *const SHADE_COLOURS[SHADES];

/* ---- the legend: what the colours of a picture mean ---- */

/* How a legend's entry shows its colour. */
enum t_swatch {
    SWATCH_SQUARE, /* a cell of the colour */
    SWATCH_START,  /* the start's cell and its triangle */
    SWATCH_FINISH, /* the finish's cell and its ring */
    SWATCH_LINE,   /* the route's line on its halo */
    SWATCH_FRAME   /* the frame round a bad cell */
};

/* What a colour means in a picture's legend: a row of LEGEND_ENTRIES (svg.cpp), the one table
 * of the meanings' colours and words. */
enum t_meaning {
    LEGEND_WALL,
    LEGEND_FREE,
    LEGEND_OTHER,
    LEGEND_START,
    LEGEND_FINISH,
    LEGEND_ROUTE,      /* the route picture's line */
    LEGEND_ROUTE_CELL, /* the route picture's cells */
    LEGEND_STOP,
    LEGEND_BAD,
    LEGEND_TRAIL, /* DFS: stepped out of */
    LEGEND_DEAD,
    LEGEND_CURRENT,
    LEGEND_QUEUED,
    LEGEND_DONE,
    LEGEND_END_ROUTE, /* BFS, A*: the route's cells at the end */
    LEGEND_PATH,      /* the wall follower's path */
    LEGEND_CUT,       /* the wall follower's cells cut from its path */
    LEGEND_FOUND,     /* a replay's route line */
    LEGEND_SHORTEST,  /* the distance map's route line */
    LEGEND_UNREACHED,
    LEGEND_LAST_STEP, /* the carving's last step */
    LEGEND_MEANINGS
};

/* Return the colour ("#rrggbb") a meaning has in every picture's legend. */
const char *MeaningColour(t_meaning meaning);
/* Return its words in the legend (Russian, a few words). */
const char *MeaningWords(t_meaning meaning);
/* Return how its entry shows its colour. */
t_swatch MeaningSwatch(t_meaning meaning);

/* ---- animations: a picture's frames shown one after another ---- */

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

/* A cell's side in pixels: 32, fewer when the picture is more than 20 cells
 * wide or high, so that its longest side takes at most 640 pixels, and never
 * fewer than 4 (the SVG, PNG and GIF alike). */
constexpr std::uint32_t MOST_PIXELS = 32;
constexpr std::uint32_t LEAST_PIXELS = 4;
constexpr std::uint32_t SCREEN_PIXELS = 640;

/* A GIF's frames last at least this many milliseconds (a browser shows a
 * shorter delay as 100 ms), and its last pass is held this many seconds more. */
constexpr std::uint64_t GIF_LEAST_MS = 20;
constexpr std::uint64_t GIF_HOLD_S = 2;

/* Return the pace of frames 0 to last: frameMs milliseconds a frame, or by default (0) 200 ms,
 * less when that makes them longer than 30 s. */
t_pace FramePace(std::size_t last, std::uint64_t frameMs = 0);

/* When an animation's frames show, and whether it plays again. */
struct t_clock {
    t_pace pace;
    bool loop = false;
};

/* An animation: frame 0 is the picture's cells, frame k adds the changes up to pass k. */
struct t_animation {
    std::size_t last = 0;          /* frames 0 to last */
    std::vector<t_change> changes; /* after frame 0, grouped by cell, each cell's in order */
    std::vector<t_pos> at;         /* the moving cell (the search's, the carving's) a frame */
    t_clock clock;
    /* The last frame is the finished maze itself: the moving cell leaves it and the ends' marks
     * show only there (a carving; a search's marks show throughout). */
    bool endsAtLast = false;
};

/* ---- the picture: a value every builder fills in and every writer draws ---- */

/* What a line of text under the cells is. */
enum t_line_kind {
    LINE_CAPTION, /* text, cut at spaces into lines as wide as the picture */
    LINE_LAST,    /* text shown from the animation's last frame on */
    LINE_COUNTER, /* the animation's counter of frames after text: "Шаг 12 из 40" */
    LINE_SCALE    /* the scale's colours from near to far, a line of their own */
};

/* A line of text under the cells. */
struct t_line {
    t_line_kind kind;
    std::string text;
};

/* A picture of a maze: width by height cells, each of a shade, and what is drawn over them
 * (the ends' marks, the route's line, the bad cell's frame); under them lines of text and the
 * legend; with an animation, its log of changes. */
struct t_picture {
    std::string title; /* the document's title */
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> cells; /* t_shade or SHADE_SCALE + i, cells[y * width + x] */
    std::uint32_t scaleLast = 0;      /* SHADE_SCALE + i is i / scaleLast of the scale's way */
    /* The ends' marks: every finish within the cells, row by row, then the start when it is. */
    std::vector<t_pos> finishes;
    bool hasStart = false;
    t_pos start;
    std::vector<t_pos> route; /* the route's line through the cells' centres, when 2 or more */
    bool hasBad = false;      /* a frame round the first bad cell */
    t_pos bad;
    std::vector<t_line> lines;     /* under the cells, top down */
    std::vector<t_meaning> legend; /* after the lines, a few entries a line */
    bool animated = false;         /* whether it has an animation: then the route shows last */
    t_animation animation;
    std::uint32_t pixels = 0; /* a cell's side in pixels as asked, or 0: by the maze's size */
};

/* Return a still picture of width by height cells, all SHADE_FREE. */
t_picture MakePicture(std::uint32_t width, std::uint32_t height);
/* Mark the picture's ends as the grid has them: its finishes within the cells, and start. */
void MarkEnds(t_picture *picture, const t_grid &grid, t_pos start);
/* Return the shade of a cell holding c as loaded: "#", " ", "<", any other byte. */
t_shade ShadeOfByte(char c);
/* Return the colour "#rrggbb" num / den of the way from near (0) to far (1) on the scale of
 * distances (COLOUR_NEAR, COLOUR_MIDDLE, COLOUR_FAR); near when den is 0. */
std::string ScaleColour(std::uint32_t num, std::uint32_t den);
/* Return the colours of the picture's cells, cells[y * width + x]: each shade's, or its
 * scale's; scale holds the scale's colours, which the pointers point into. */
std::vector<const char *> CellColours(const t_picture &picture, std::vector<std::string> *scale);
/* Return whether some cell of the picture has shade. */
bool isShadeUsed(const t_picture &picture, t_shade shade);

/* ---- the writers: each draws a picture as one format, free of I/O ---- */

/* Return the picture as an SVG document (svg.cpp), animated when it has an animation. */
std::string WriteSvg(const t_picture &picture);

/* A format a picture is written in: its name (as its option and its files' extension) and its
 * writer. */
struct t_writer {
    const char *name;
    std::string (*write)(const t_picture &picture);
    const char *label;  /* how a message names the format: "SVG" */
    std::uint64_t most; /* the longest side of its pictures in pixels, or 0: any */
};

#ifdef LABIRINT_PNG
/* Return the picture as a PNG image (png.cpp): an animation's last frame. Built with zlib,
 * for the programs only. */
std::string WritePng(const t_picture &picture);
/* Return the picture as an animated GIF (gif.cpp), its frames the animation's passes at least
 * 20 ms apart; "" when it has more colours than the GIF's palette (a distance map). */
std::string WriteGif(const t_picture &picture);
#endif
/* The sides a cell takes as asked (--cell), in pixels, and the longest side of a PNG and of a
 * GIF, in pixels. */
constexpr std::uint32_t CELL_LEAST = 1;
constexpr std::uint32_t CELL_MOST = 64;
constexpr std::uint64_t RASTER_MOST = 16384;
constexpr std::uint64_t GIF_MOST = 65535;

/* The formats, one row a writer. */
constexpr t_writer WRITERS[] = {
    {"svg", WriteSvg, "SVG", 0},
#ifdef LABIRINT_PNG
    {"png", WritePng, "PNG", RASTER_MOST},
    {"gif", WriteGif, "GIF", GIF_MOST},
#endif
};

/* Return the writer of the format called name ("svg"), or nullptr when there is none. */
const t_writer *FindWriter(const char *name);
/* Return the writer whose format a file's name ends in (".svg", ".PNG": its extension, in any
 * case), or nullptr when it names none. */
const t_writer *WriterOfName(const std::string &name);

/* ---- the layout a writer puts a picture in ---- */

/* Where a picture puts its cells and, under them, its lines of text (caption and legend). The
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
    std::uint32_t perLine = 0; /* legend entries a line holds */
    std::uint32_t lines = 0;   /* lines of text under the cells */
};

/* Return the layout of a picture of width by height cells, no lines of text yet: the maze in
 * the middle of a picture wide enough for its text, pixels a cell (0: by the maze's size). */
t_layout MakeLayout(std::uint32_t width, std::uint32_t height, std::uint32_t pixels = 0);
/* Give the layout room round the maze for the marks of the picture's ends, so that every mark
 * lies inside the picture and above its text. */
void FitEnds(t_layout *layout, const t_picture &picture);
/* Return text cut at spaces into lines of at most chars characters. */
std::vector<std::string> WrapText(const std::string &text, std::uint32_t chars);
/* A line of text of the picture as it is laid out: its kind, and its text, a line of it. */
struct t_laid_line {
    t_line_kind kind;
    std::string text;
};

/* Return the layout of the picture, its marks and lines of text included, and in *laid its
 * lines of text as the layout cuts them. */
t_layout LayOut(const t_picture &picture, std::vector<t_laid_line> *laid);
/* Return the picture's lines of text as the layout cuts them: a caption into lines as wide as
 * the picture, every other kind a line. */
std::vector<t_laid_line> LayLines(const t_picture &picture, const t_layout &layout);
/* Return the lines a legend of n entries takes. */
std::uint32_t LegendLines(const t_layout &layout, std::size_t n);
/* Return a line's height, in thousandths of a cell. */
std::uint64_t LineHeight(const t_layout &l);
/* Return where the text begins under the cells, in thousandths of a cell. */
std::uint64_t TextTop(const t_layout &l);
/* Return the top of line `line` under the cells, in thousandths of a cell. */
std::uint64_t LineTop(const t_layout &layout, std::uint32_t line);
/* Return the baseline of line `line`, in thousandths of a cell. */
std::uint64_t Baseline(const t_layout &l, std::uint32_t line);
/* Return the picture's height, room and text included, in thousandths of a cell. */
std::uint64_t PictureHigh(const t_layout &l);
/* Set *width and *height to the picture's size in pixels as its writers draw it. */
void PictureSize(const t_picture &picture, std::uint64_t *width, std::uint64_t *height);
/* Return the largest side of a cell, CELL_LEAST to CELL_MOST, at which the picture is at most
 * most pixels a side, or 0 when none is. */
std::uint32_t LargestCell(t_picture picture, std::uint64_t most);

/* A mark larger than its cell: its radius, and the widths of its outline and of the white
 * halo under it, in thousandths of a cell. */
struct t_large_mark {
    std::int64_t r, line, halo;
};
/* Return the large marks' sizes in the layout. */
t_large_mark LargeMark(const t_layout &layout);
/* Return whether the marks of the ends are larger than a cell: on a maze wider than 40. */
bool isLargeMarks(const t_layout &layout);

/* Return text as XML character data: markup escaped, any byte outside valid UTF-8 text as "�". */
std::string EscapeXml(const std::string &text);

#endif
