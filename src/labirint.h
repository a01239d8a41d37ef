/* labirint.h -- maze solver: the grid, the search steps and the two files. */

#ifndef LABIRINT_H
#define LABIRINT_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

/* Rows and columns of the grid: 128. A build of the core alone may set another
 * (LABIRINT_MAX, a CMake cache variable) to run the grid's and the generator's tests at
 * that size; the programs are built at 128 only. Each limit MAX bounds is asserted where it
 * is defined: the map's row counts in a byte (grid/figures.cpp, MAX <= 255), A*'s packed
 * entries and steps (grid/figures.cpp), a data set's cell pair (gen/jsonl.cpp), the
 * generator's smallest side (gen/gen.h). */
#ifndef LABIRINT_MAX
#define LABIRINT_MAX 128
#endif
constexpr std::uint32_t MAX = LABIRINT_MAX;

constexpr char CH_START = '>';  /* where the search begins */
constexpr char CH_FINISH = '<'; /* where it ends; never entered */
constexpr char CH_BLOCK = '#';  /* wall, or a dead end walled off */
constexpr char CH_FREE = ' ';   /* a cell the search may enter */
constexpr char CH_STEP = '*';   /* a cell the search has stepped out of */

/* A cell position, counted from 0 at the top-left corner. */
struct t_pos {
    std::uint32_t x; /* column */
    std::uint32_t y; /* row */
    constexpr t_pos() : x(0), y(0) {}
};

/* One node of the trail, the stack of cells the route has walked. */
struct t_item {
    t_pos pos;
    t_item *next; /* the node below; set by the push */
    constexpr t_item() : next(nullptr) {}
};

/* The storage of the solver's state. The solver program's own build defines it empty
 * (LABIRINT_STATE=), so that its state is static and every access a plain address; every
 * other build gives each thread a state of its own, so that threads run the solver at once,
 * with no lock (LABIRINT_STATE_PER_THREAD says so). */
#ifndef LABIRINT_STATE
#define LABIRINT_STATE thread_local
#define LABIRINT_STATE_PER_THREAD 1
#endif

/* The solver's state, zero at start. Only the functions below write it.
 * The other programs read it in one place, grid/solver.cpp, which runs the
 * search and copies the maze as loaded into a value that they pass on; the
 * tests and the fuzz harnesses read it too (the benchmarks set it up by the
 * loader and write none of it). */
extern LABIRINT_STATE char field[MAX][MAX]; /* field[y][x] is the cell at (x, y) */
extern LABIRINT_STATE t_pos border;  /* width, and index of the last row loaded (at most MAX) */
extern LABIRINT_STATE t_pos current; /* the cell the search stands on */
extern LABIRINT_STATE t_item *back;  /* top of the trail, or nullptr */

/* Load and Save open the named files, so they are not in the I/O-free
 * core (labirint_core) but in files.cpp, in labirint_lib: a program that
 * calls them links that. */

/* Load the named maze file: 0, or -1 when it cannot be read or does not fit the grid. */
int Load(std::string name);
/* Write the trail to the named route file: 0, or -1 when it cannot be opened or written. */
int Save(std::string name);
/* Mark the current cell "*", push it, and enter its first free neighbour; returns 0. */
int Step();
/* Return true when the current cell has no free neighbour to enter and no finish beside it. */
bool isBlock();
/* Wall off the current cell and go back to the trail's top: 0, or -1 when the trail is empty. */
int StepBack();
/* Return true while the finish is NOT beside the current cell (false ends the search). */
bool isFinish();

/* Return the cell at (x, y), or NUL when it lies outside the grid. */
char GetCell(std::uint32_t x, std::uint32_t y);

/* Read a maze from a stream: 0, or -1 when it fails or does not fit the grid. */
int LoadFrom(std::istream &in);
/* Which limit of the grid a line of a maze picture breaks. */
enum t_misfit_kind {
    MISFIT_NONE, /* it fits */
    MISFIT_WIDE, /* longer than MAX bytes */
    MISFIT_TALL, /* not empty, and below the grid's last row */
    MISFIT_READ  /* the stream failed there */
};

/* The first line of a maze picture that does not fit the grid. */
struct t_misfit {
    t_misfit_kind kind = MISFIT_NONE;
    std::uint64_t line = 0; /* its number, from 1; 0 when every line fits */
};

/* Read a picture from in as LoadFrom does, storing nothing: the first line that does not fit. */
t_misfit FindMisfit(std::istream &in);
/* Load count rows of width bytes as LoadFrom loads them as lines that each end with a line
 * feed: 0, or -1 when they do not fit the grid. */
int LoadRows(const char (&rows)[MAX][MAX], std::uint32_t count, std::uint32_t width);
/* Return how many of a line's len bytes, without its line feed, are cells: all but a CR right
 * before the line feed (lineFeed: whether the line has one). */
std::size_t LineCells(const char *line, std::size_t len, bool lineFeed);
/* A maze file loaded in pieces, as LoadFrom loads it from a stream: the line not yet ended,
 * and with keep the text of its rows, without the blank lines after the last of them. */
struct t_pieces {
    bool keep = false;       /* whether to keep rows */
    char line[MAX + 1];      /* the line so far: at most a row and a CR */
    std::size_t len = 0;     /* its bytes */
    bool failed = false;     /* whether the maze no longer loads */
    std::uint64_t lines = 0; /* the lines ended so far */
    t_misfit misfit;         /* failed: the line that does not fit, as FindMisfit finds it */
    std::string rows;        /* keep: the text up to the end of its last non-empty line */
    std::string blank;       /* keep: the blank lines since, while another row could follow */
    t_pieces() : line() {}
};
/* Begin a load in pieces, the state as LoadFrom begins it. */
void StartPieces(t_pieces *pieces);
/* Load the next n bytes of the maze file: 0, or -1 once it does not fit the grid. */
int LoadPiece(t_pieces *pieces, const char *bytes, std::size_t n);
/* End the load at the end of the file, as LoadFrom ends it: 0, or -1 when it does not fit. */
int EndPieces(t_pieces *pieces);
/* Write the trail to a stream, as Save does: 0, or -1 when the stream fails. */
int SaveTo(std::ostream &out);
/* Reset the whole state to what it is at program start. */
void Reset();

#endif
