/* view.h -- labirint-view: reads a route file, checks it against the maze
 * that the solver's loader left in field, and draws the two together. */

#ifndef VIEW_H
#define VIEW_H

#include "grid.h"
#include "labirint.h"

#include <cstddef>
#include <cstdint>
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

/* Route reader and checker (route.cpp): no I/O. */

/* Read a route file's lines into check, up to the first malformed one (its fault). */
void ReadRoute(const std::string &text, t_check *check);
/* Check the route read against the loaded maze: sets start, the first fault, stop, shortest. */
void CheckRoute(t_check *check);
/* Return whether the first fault lies on a cell of the grid, and which, in *cell. */
bool isBadCell(const t_check &check, t_pos *cell);

/* Drawing (draw.cpp): no I/O. */

/* The colours every SVG picture of a maze gives its cells' bytes. */
constexpr const char *COLOUR_WALL = "#37474f";   /* "#": dark slate */
constexpr const char *COLOUR_FREE = "#ffffff";   /* " ": white */
constexpr const char *COLOUR_OTHER = "#bdbdbd";  /* any other byte, NUL included: grey */
constexpr const char *COLOUR_START = "#2e7d32";  /* the start: green */
constexpr const char *COLOUR_FINISH = "#d32f2f"; /* "<": red */

/* Append what a cell holding c shows: c if printable ASCII, "·" for NUL, "�" otherwise. */
void AppendGlyph(std::string *s, char c);
/* Measure the picture of the loaded maze: its columns and rows, the start's cell included. */
void MeasurePicture(t_pos start, std::uint32_t *width, std::uint32_t *height);

/* Return the verdict line, without a line end. */
std::string MakeVerdict(const t_check &check);
/* Return the maze with the route drawn in it, a line a row, then the verdict line. */
std::string DrawText(const t_check &check);
/* Return the same picture as an SVG document, with the verdict as its title. */
std::string DrawSvg(const t_check &check);

/* A maze's figures and its distance map (stats.cpp): no I/O. */

/* Return the figures as text: the maze, its graph, and a table of the four searches. */
std::string DrawStats(const t_figures &f);
/* Return the figures as one JSON object on one line. */
std::string DrawJson(const t_figures &f);
/* Return the distance map of the loaded maze as SVG: nodes coloured by distance from start. */
std::string DrawDistanceMap(const t_grid &grid, t_pos start);

#endif
