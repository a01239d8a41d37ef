/* gen.h -- labirint-gen: makes perfect mazes in the solver's format, from a
 * seed, by one of eleven algorithms; braids them and places their ends. */

#ifndef GEN_H
#define GEN_H

#include "grid.h"
#include "labirint.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t MIN_SIDE = 5; /* the smallest width or height */

/* Where the start and the finish go. */
enum t_ends {
    E_FAR,     /* the two ends of the longest path */
    E_CORNERS, /* the top-left cell; an opening below the bottom-right cell */
    E_RANDOM,  /* two cells drawn at random */
    ENDS
};

/* Their names on the command line. */
extern const char *const ENDS_NAMES[ENDS];

/* What to make. */
struct t_options {
    std::size_t algorithm = 0; /* its row in ALGORITHMS: backtracker */
    std::uint32_t width = 79;  /* characters a row, MIN_SIDE to MAX */
    std::uint32_t height = 21; /* rows, MIN_SIDE to MAX */
    std::uint64_t seed = 0;
    std::uint32_t braid = 0; /* percent of the dead ends to remove, 0 to 100 */
    t_ends ends = E_FAR;
};

/* One change of a character as a maze is carved. */
struct t_carve {
    t_pos at;           /* the character's place in the grid */
    char now;           /* what it holds from this step on */
    std::uint32_t step; /* from 1; 0 for the maze the carving starts from */
};

/* The carving of a maze in the order its algorithm made it: a step is one call of OpenCell,
 * OpenBetween or CloseBetween that changed a character. */
struct t_carving {
    std::vector<t_carve> changes;
    std::uint32_t steps = 0; /* steps so far */
    bool fresh = false;      /* a step has begun and changed nothing yet */
};

/* A maze. Its cells lie at odd columns and rows, cell (i, j) at column
 * 2i + 1 and row 2j + 1; the characters between them are walls or passages;
 * posts (even column and row) are always walls. */
struct t_maze {
    std::uint32_t width, height;  /* characters a row, rows */
    std::uint32_t columns, rows;  /* cells a row, rows of cells */
    t_grid grid;                  /* "#", " ", ">", "<"; NUL outside width by height */
    t_pos start, finish;          /* where ">" and "<" are */
    std::uint64_t seed = 0;       /* the seed Generate made it from */
    t_carving *carving = nullptr; /* when not null, the walls' changes are recorded here */
};

/* The figures --best-of can choose a maze by, in the order of METRIC_NAMES. */
enum t_metric {
    METRIC_SHORTEST,   /* route lines of the shortest route */
    METRIC_DEAD_ENDS,  /* free cells with one neighbour */
    METRIC_JUNCTIONS,  /* cells with three neighbours or four */
    METRIC_DFS_PASSES, /* passes of the solver's search */
    METRIC_DFS_DETOUR, /* the solver's route lines less the shortest's */
    METRICS
};

/* Their names on the command line. */
extern const char *const METRIC_NAMES[METRICS];

/* The state of the random generator (xoshiro256**). */
struct t_random {
    std::uint64_t s[4];
};

/* An algorithm: its name on the command line, and what carves a perfect maze with it into a
 * maze of walls. */
struct t_algorithm {
    const char *name;
    void (*carve)(t_maze *maze, t_random *random);
};

/* The algorithms (maze.cpp), the default first: a new algorithm is a row here. */
extern const t_algorithm ALGORITHMS[];
extern const std::size_t ALGORITHM_COUNT; /* rows in ALGORITHMS */

/* ---- the random generator and its draws (random.cpp) ---- */

/* Seed the generator: the four words come from SplitMix64 over seed. */
void SeedRandom(t_random *random, std::uint64_t seed);
/* Return the next 64 random bits. */
std::uint64_t NextRandom(t_random *random);
/* Return a number drawn evenly from 0 to n - 1 (rejection, no bias); n must be at least 1. */
std::uint32_t DrawBelow(t_random *random, std::uint32_t n);
/* Put the numbers into an order drawn evenly from all orders (Fisher-Yates). */
void ShuffleNumbers(t_random *random, std::vector<std::uint32_t> *numbers);

/* ---- option values (options.cpp) ---- */

/* Find the row of the algorithm called name: true, or false when there is none. */
bool FindAlgorithm(const std::string &name, std::size_t *algorithm);
/* Find the kind of ends called name: true, or false when there is none. */
bool FindEnds(const std::string &name, t_ends *ends);
/* Parse "WxH", each MIN_SIDE to MAX: true, or false when it is not that. */
bool ParseSize(const std::string &text, std::uint32_t *width, std::uint32_t *height);
/* Return the algorithms' names, joined by ", ". */
std::string ListAlgorithms();

/* ---- the maze: cells and walls, braid, ends, text (maze.cpp) ---- */

/* Make the maze that the options and their seed name: 0, or -1 when an option is out of range. */
int Generate(const t_options &options, t_maze *maze);
/* Return the maze as text: a row a line, each ending with LF. */
std::string MazeText(const t_maze &maze);
/* Return the shortest route from start to finish as a route file; empty when there is none. */
std::string SolutionText(const t_maze &maze);
/* Return how many cells (">" and "<" cells too) have exactly one open side. */
std::uint32_t CountDeadEnds(const t_maze &maze);

/* For the algorithms: a cell is numbered j * columns + i. */

/* Fill the maze with walls, width by height characters, every cell closed. */
void BeginMaze(t_maze *maze, std::uint32_t width, std::uint32_t height);
/* Return the position of cell c in the grid. */
t_pos CellPos(const t_maze &maze, std::uint32_t c);
/* Open cell c itself (its own character becomes free). */
void OpenCell(t_maze *maze, std::uint32_t c);
/* Open cells a and b, which lie side by side, and the wall between them. */
void OpenBetween(t_maze *maze, std::uint32_t a, std::uint32_t b);
/* Return whether cell c is open (in the maze). */
bool isCellOpen(const t_maze &maze, std::uint32_t c);
/* Close the wall between cells a and b, which lie side by side. */
void CloseBetween(t_maze *maze, std::uint32_t a, std::uint32_t b);
/* Return whether the wall between side-by-side cells a and b is open. */
bool isOpenBetween(const t_maze &maze, std::uint32_t a, std::uint32_t b);
/* Fill out with the cells beside c, left, up, right, down; returns how many. */
std::uint32_t GetCellNeighbours(const t_maze &maze, std::uint32_t c, std::uint32_t out[4]);
/* Take what has been carved so far as the carving's first frame (division's open room). */
void KeepAsFirstFrame(t_maze *maze);
/* Remove percent of the dead ends (rounded), each by opening one of its walls. */
void Braid(t_maze *maze, t_random *random, std::uint32_t percent);
/* Put ">" and "<" in the maze, as ends says. */
void PlaceEnds(t_maze *maze, t_random *random, t_ends ends);

/* ---- the algorithms: each carves a perfect maze into a maze of walls ---- */

/* walks.cpp: algorithms that grow the maze from the cells it holds. */

/* Carve by the recursive backtracker (a depth-first walk with a stack). */
void CarveBacktracker(t_maze *maze, t_random *random);
/* Carve by Prim's algorithm (a random cell of the frontier joins). */
void CarvePrim(t_maze *maze, t_random *random);
/* Carve by Wilson's algorithm (loop-erased random walks). */
void CarveWilson(t_maze *maze, t_random *random);
/* Carve by the Aldous-Broder algorithm (one random walk over every cell). */
void CarveAldousBroder(t_maze *maze, t_random *random);
/* Carve by hunt-and-kill (a random walk; when stuck, a scan for a cell beside the maze). */
void CarveHuntAndKill(t_maze *maze, t_random *random);
/* Carve by the growing tree (the newest cell half the time, a random one otherwise). */
void CarveGrowingTree(t_maze *maze, t_random *random);

/* sets.cpp: algorithms that join sets of cells, or divide a room. */

/* Carve by Kruskal's algorithm (walls in a random order, joining sets). */
void CarveKruskal(t_maze *maze, t_random *random);
/* Carve by Eller's algorithm (row by row, with each row's sets). */
void CarveEller(t_maze *maze, t_random *random);
/* Carve by the sidewinder (runs along each row, each opening up once). */
void CarveSidewinder(t_maze *maze, t_random *random);
/* Carve by the binary tree (every cell opens up or right). */
void CarveBinaryTree(t_maze *maze, t_random *random);
/* Carve by recursive division (walls with one gap added to an open room). */
void CarveDivision(t_maze *maze, t_random *random);

/* ---- the carving drawn (carving.cpp) ---- */

/* Return the carving of maze, made from options and its seed, as an animated SVG: the
 * algorithm's steps in order, each 200 ms or less so that all take at most 30 s, then the
 * ends; it holds on the last frame, which is the maze. */
std::string DrawCarvingSvg(const t_options &options, const t_maze &maze);

/* ---- the best of several (best.cpp) ---- */

/* Find the figure called name: true, or false when there is none. */
bool FindMetric(const std::string &name, t_metric *metric);
/* Return the maze's figure (the solver's search run on it for dfs ones; -1 when it has none). */
long ScoreMaze(const t_maze &maze, t_metric metric);
/* Make count mazes from options.seed on, keep the one with the highest figure: its seed. */
std::uint64_t ChooseBest(t_options options, std::uint32_t count, t_metric metric, t_maze *best,
                         long *score);

#endif
