/* grid.h -- what the programs share about a 128 by 128 grid of cells, free
 * of I/O: the cells and their names (cells.cpp), breadth-first distances
 * and the shortest route (bfs.cpp), a maze's figures and the searches over
 * it (figures.cpp), the figures as JSON (json.cpp), and the solver's own
 * search run to its end or recorded pass by pass, and the maze as loaded
 * copied out of its state (solver.cpp). */

#ifndef GRID_H
#define GRID_H

#include "labirint.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t CELLS = std::size_t{MAX} * MAX; /* cells in the grid */

/* A grid laid out as the solver's field: grid[y][x] is the cell at (x, y). */
using t_grid = char[MAX][MAX];

/* A maze as the solver's loader left it, copied out of the solver's state
 * once (CopyLoaded), before its search marks the grid: what the checker,
 * the figures, the pictures and the replays read. */
struct t_loaded {
    t_grid grid;  /* the cells as loaded, NUL where nothing was */
    t_pos border; /* the loader's: width of the last non-empty line, index of the last row */
    t_pos start;  /* the last ">", or (0, 0): where the solver's search begins */
};

/* What a breadth-first search found; a cell's index is y * MAX + x. */
struct t_bfs {
    std::vector<std::int32_t> dist;  /* steps from the first cell, -1 where not reached */
    std::vector<std::uint32_t> from; /* the index of the cell each reached cell was queued from */
    std::vector<t_pos> order;        /* the cells in the order they left the queue */
    bool found = false;              /* FindShortest: whether it reached a stop */
    t_pos stop;                      /* FindShortest: the stop, or the start beside a "<" */
    std::uint32_t rows = 0;    /* the rows and columns of dist that may hold a cell reached: the */
    std::uint32_t columns = 0; /* next search's to clear, the rest being -1 */
};

/* Return the index of cell p in a t_bfs's vectors. */
inline std::size_t IndexOf(t_pos p)
{
    return std::size_t{p.y} * MAX + p.x;
}

/* Return the cell whose index is i. */
inline t_pos PosOf(std::size_t i)
{
    t_pos p;
    p.x = static_cast<std::uint32_t>(i % MAX);
    p.y = static_cast<std::uint32_t>(i / MAX);
    return p;
}

/* ---- cells (cells.cpp; inline, what the searches call for every cell and pass) ---- */

/* Return the cell at p of grid, NUL outside it. A position is two unsigned numbers, so a step
 * left of column 0 or above row 0 wraps to a huge value, which reads as NUL too. */
inline char CellOf(const t_grid &grid, t_pos p)
{
    return (p.x < MAX && p.y < MAX) ? grid[p.y][p.x] : '\0';
}
/* Return "row column" for cell p, as a route line and the messages write it. */
std::string NameOf(t_pos p);
/* Return cells as a route file: a "row column" line each, ending with LF. */
std::string RouteText(const std::vector<t_pos> &cells);
/* Return the path a route's lines stand for: start, the lines from the last (a route file
 * lists them backwards), then stop, unless the lines are none and stop is start itself. */
std::vector<t_pos> RoutePath(t_pos start, const std::vector<t_pos> &lines, t_pos stop);

/* Count the starts (">") and the finishes ("<") in grid. */
void CountEnds(const t_grid &grid, std::uint32_t *starts, std::uint32_t *finishes);
/* Return whether a and b are one cell. */
inline bool isSame(t_pos a, t_pos b)
{
    return a.x == b.x && a.y == b.y;
}
/* Return whether a and b lie side by side (left, up, right or down). */
inline bool isBeside(t_pos a, t_pos b)
{
    const std::uint32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const std::uint32_t dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dx + dy == 1;
}
/* Fill out with p's neighbours left, up, right, down; those off the top or left wrap. */
inline void GetNeighbours(t_pos p, t_pos out[4])
{
    for (int i = 0; i < 4; i++)
        out[i] = p;
    out[0].x--;
    out[1].y--;
    out[2].x++;
    out[3].y++;
}
/* Return whether a "<" lies beside p in grid. */
inline bool isBesideFinish(const t_grid &grid, t_pos p)
{
    t_pos next[4];
    GetNeighbours(p, next);
    for (const t_pos &q : next)
        if (CellOf(grid, q) == CH_FINISH)
            return true;
    return false;
}
/* Return how many rows of grid there are down to the last that holds a byte other than NUL. */
std::uint32_t CountRows(const t_grid &grid);
/* Measure the rectangle a maze takes: rows down to the last that holds a byte other than NUL,
 * columns up to the widest such row or loadedWidth, and the start's cell. */
void MeasureExtent(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, std::uint32_t *width,
                   std::uint32_t *rows);

/* ---- breadth-first searches (bfs.cpp) ---- */

/* Search from first over the free cells, to the end; fills every field but found and stop. */
void FindDistances(const t_grid &grid, t_pos first, t_bfs *bfs);
/* Route lines of the shortest route from start to a stop, 0 beside a "<", -1 for none. */
long FindShortest(const t_grid &grid, t_pos start, t_bfs *bfs);
/* From a search to the end (FindDistances), tell what FindShortest from the same first cell
 * finds, with no search again: bfs->found and bfs->stop as it sets them, and in *taken how many
 * cells it takes off its queue. Returns its route lines, 0 beside a "<", -1 for none. */
long ShortestFromSearch(const t_grid &grid, t_bfs *bfs, std::size_t *taken);
/* Return the path to a reached cell as route lines: to first, the first cell's neighbour last. */
std::vector<t_pos> RouteTo(const t_bfs &bfs, t_pos to);
/* Return FindShortest's route as route lines, without start and stop; empty when none. */
std::vector<t_pos> ShortestRoute(const t_bfs &bfs);

/* ---- the figures of a maze (figures.cpp) ---- */

/* What one search did. */
struct t_search {
    long route = -1;          /* route lines of what it found, -1 for no route */
    std::vector<t_pos> cells; /* those lines, as a route file holds them: last cell first */
    long explored = 0;        /* dfs: passes; bfs, astar: nodes expanded; wall follower: steps */
    t_pos stop;               /* astar, wall follower: where the route ends beside a "<" */
    bool shortest = false;    /* whether its route is a shortest one (JudgeSearches) */
};

/* A maze's figures: its graph's nodes are the start and every " " cell. */
struct t_figures {
    std::uint32_t rows = 0, width = 0; /* the maze's rectangle, as MeasureExtent has it */
    t_pos start;
    long nodes = 0, free = 0;               /* nodes; cells holding " " */
    long reachable = 0, unreachable = 0;    /* free cells the start reaches, and the others */
    long deadEnds = 0;                      /* free cells with exactly one neighbour node */
    long junctions = 0;                     /* nodes with three neighbour nodes or four */
    long parts = 0, loops = 0;              /* connected parts; edges - nodes + parts */
    long shortest = -1;                     /* route lines of a shortest route, -1 for none */
    t_search dfs, bfs, astar, wall;         /* the searches, by SEARCH_TABLE */
    long walledOff = 0;                     /* dead ends the solver's search walled off */
    std::uint32_t starts = 0, finishes = 0; /* MeasureLoaded: the ">" and "<" cells */
    bool gaveUp = false;                    /* whether the wall follower went round in a circle */
};

/* Count the nodes, free cells, dead ends and junctions of grid in the box of f's rows and
 * width, f->start the start (no search): returns the edges between nodes. */
long CountNodes(const t_grid &grid, t_figures *f);
/* What a step of A* or of the wall follower does to a cell, as a watcher is told. */
enum t_move {
    MOVE_TAKE,  /* a step begins: A* takes the node, the wall follower steps on it */
    MOVE_QUEUE, /* A*: the node goes on the open list for the first time */
    MOVE_CUT    /* the wall follower: the cell leaves its path, with a loop cut out */
};

/* A watcher of A* or the wall follower, told of each move; data is the watcher's own. */
using t_step_watch = void (*)(t_move move, t_pos cell, void *data);

/* A grid as the searches of figures.cpp walk it: a map of flags with one more cell all round. */
struct t_map;

/* A search run over map from its start within the box of rows by width that holds every node
 * and "<": fills s and *gaveUp (whether it stopped going round in a circle), telling watch
 * (when not null) of each move. Without a watcher it pays nothing for one. */
using t_run_search = void (*)(const t_map &map, std::uint32_t rows, std::uint32_t width,
                              t_search *s, bool *gaveUp, t_step_watch watch, void *data);

/* Run A* over map (a t_run_search): explored is the nodes taken; it never gives up. */
void RunAStar(const t_map &map, std::uint32_t rows, std::uint32_t width, t_search *s, bool *gaveUp,
              t_step_watch watch, void *data);
/* Walk map with the left hand on the wall (a t_run_search): explored is the steps. */
void RunWallFollower(const t_map &map, std::uint32_t rows, std::uint32_t width, t_search *s,
                     bool *gaveUp, t_step_watch watch, void *data);

/* The searches that --stats compares and --replay shows. */
enum t_method { SEARCH_DFS, SEARCH_BFS, SEARCH_ASTAR, SEARCH_WALL, SEARCHES };

/* A figure that one search tells besides its route and what it explored: its key in the JSON,
 * and where a maze's figures keep it, a number or a flag (the other null). */
struct t_search_figure {
    const char *key;
    long t_figures::*number;
    bool t_figures::*flag;
};

/* A search: its name on the command line, in --stats and in the JSON, where a maze's figures
 * keep what it did, how it is run over the map (null for the solver's own, solver.cpp, and
 * for FindShortest's, bfs.cpp, which the figures run their own ways), where they keep whether
 * it gave up (null: it never does), and a figure of its own in the JSON (key null: none).
 * What labirint-view shows of a search, its replay, its lines and its words, is view's table
 * by the same t_method (view/searches.cpp). */
struct t_method_row {
    const char *name;
    t_search t_figures::*figures;
    t_run_search run;
    bool t_figures::*gaveUp;
    t_search_figure figure;
};

/* The figures of their own that searches tell in the JSON. */
inline constexpr t_search_figure NO_FIGURE = {nullptr, nullptr, nullptr};
inline constexpr t_search_figure WALLED_OFF = {"walled_off", &t_figures::walledOff, nullptr};
inline constexpr t_search_figure GAVE_UP = {"gave_up", nullptr, &t_figures::gaveUp};

/* The searches, by t_method, a row a line, the default (the solver's own) first. */
inline constexpr t_method_row SEARCH_TABLE[SEARCHES] = {
    {"dfs", &t_figures::dfs, nullptr, nullptr, WALLED_OFF},
    {"bfs", &t_figures::bfs, nullptr, nullptr, NO_FIGURE},
    {"astar", &t_figures::astar, RunAStar, nullptr, NO_FIGURE},
    {"wall-follower", &t_figures::wall, RunWallFollower, &t_figures::gaveUp, GAVE_UP},
};

/* Run search, one whose row has a run, over grid from start within the box of rows by width
 * that holds every node and "<": fills s and *gaveUp, telling watch (when not null) of each
 * move. */
void RunSearch(const t_grid &grid, t_pos start, std::uint32_t rows, std::uint32_t width,
               t_method search, t_search *s, bool *gaveUp, t_step_watch watch = nullptr,
               void *data = nullptr);
/* Measure the maze in grid from start, loadedWidth its loaded width: every figure but the solver's
 * search. */
void MeasureMaze(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, t_figures *f);
/* Measure as MeasureMaze does, start lying in the grid, from reach, a search to the end from
 * start (FindDistances) over grid, which ShortestFromSearch completes: no breadth-first search
 * of the start's part again. */
void MeasureSearched(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, t_bfs *reach,
                     t_figures *f);
/* Set each search's shortest: whether it found a route as short as f->shortest. */
void JudgeSearches(t_figures *f);
/* Measure maze, which the solver's state holds as loaded: every figure from maze, its starts
 * and finishes, the solver's search run on its state (MeasureSolver), and the verdicts. */
void MeasureLoaded(const t_loaded &maze, t_figures *f);

/* ---- the figures as JSON (json.cpp) ---- */

/* Return the figures as one JSON object on one line, ending with LF. */
std::string DrawJson(const t_figures &f);
/* Append that object, without the line end, to *s. */
void AppendJson(const t_figures &f, std::string *s);

/* ---- the solver's own search (solver.cpp) ----
 *
 * The one place outside the solver that reads its state: the maze as loaded
 * is copied out once, and everything else is handed that copy. */

/* Copy the maze the solver's state holds into *maze: right after loading, before a search. */
void CopyLoaded(t_loaded *maze);
/* Load n bytes of text as the solver loads a maze file, from a fresh start, and copy it into
 * *maze: 0, or -1 when it does not fit the grid. The solver's state then holds it as loaded. */
int LoadMazeText(const char *text, std::size_t n, t_loaded *maze);
/* Return whether the solver's state holds maze as its loader left it (the same grid, border
 * and start, no trail), so that a search may run on it without loading it again. */
bool isHeldAsLoaded(const t_loaded &maze);

/* What one pass of the solver's loop left: the cells whose byte it changed
 * (at most two: Step's "*" and StepBack's "#") and where the search stands. */
struct t_pass {
    t_pos cell[2];        /* the cells changed, in the order written */
    char mark[2];         /* the byte each now holds */
    std::uint8_t changed; /* how many of cell[] are used: 0, 1 or 2 */
    std::uint32_t depth;  /* nodes on the trail after the pass */
    t_pos current;        /* the cell the search stands on after the pass */
};

/* A search recorded from the maze loaded in field: one record per pass. */
struct t_record {
    t_pos start;                /* current as loaded: where the search begins */
    std::vector<t_pass> passes; /* passes[k - 1] is pass k; pass 0 is the grid as loaded */
    bool found = false;         /* whether it ended beside a "<" */
    std::vector<t_pos> route;   /* found: the trail at the end, the start first */
};

/* How a run of the solver's loop ended. */
struct t_run {
    int status = 0;            /* 0 beside a "<", -1 nowhere left to go, -2 stopped at the limit */
    std::size_t passes = 0;    /* passes run, the last one included */
    std::size_t walledOff = 0; /* dead ends that StepBack walled off */
};

/* A watcher told of each pass as it ends; data is the watcher's own. */
using t_watch = void (*)(const t_pass &pass, void *data);

/* Run the solver's loop on the loaded maze for at most limit passes, telling watch (when not
 * null) of each pass. The solver's state is left as its loop leaves it. */
t_run RunSolver(std::size_t limit = SIZE_MAX, t_watch watch = nullptr, void *data = nullptr);

/* Run the solver's loop on the loaded maze, recording each pass: 0 when it
 * reached the finish, -1 when it had nowhere left to go. The solver's state
 * is left as its loop leaves it. */
int RecordSearch(t_record *record);
/* Run the solver's loop on the loaded maze (it marks the grid) and fill in f->dfs and
 * f->walledOff. */
void MeasureSolver(t_figures *f);

#endif
