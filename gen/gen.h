/* gen.h -- labirint-gen: makes perfect mazes in the solver's format, from a
 * seed, by one of its algorithms; braids them and places their ends.
 *
 * Its lists (the algorithms, the kinds of ends, the figures --best-of
 * maximizes) are tables here, a row a line: the usage text, the messages,
 * the tests, the build and the tools all read them from this header. */

#ifndef GEN_H
#define GEN_H

#include "catalogue.h"
#include "grid.h"
#include "labirint.h"
#include "pictures.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

constexpr std::uint32_t MIN_SIDE = 5;        /* the smallest width or height */
constexpr std::uint32_t DEFAULT_WIDTH = 79;  /* with DEFAULT_HEIGHT, leaves room in an 80 by 24 */
constexpr std::uint32_t DEFAULT_HEIGHT = 21; /* terminal for a verdict and a prompt */
/* The smallest maze and the default's rows fit the grid; a grid narrower than DEFAULT_WIDTH
 * (a build of the core at another MAX) makes mazes as wide as it by default. */
static_assert(MIN_SIDE <= MAX && DEFAULT_HEIGHT <= MAX, "the smallest maze fits the grid");

/* Where the start and the finish go. */
enum t_ends {
    E_FAR,     /* the two ends of the longest path */
    E_CORNERS, /* the top-left cell; an opening below the bottom-right cell */
    E_RANDOM,  /* two cells drawn at random */
    ENDS
};

/* Their names on the command line and their words in the usage, by t_ends, the default first. */
inline constexpr t_named ENDS_TABLE[ENDS] = {
    {"far", MSG_ENDS_FAR},
    {"corners", MSG_ENDS_CORNERS},
    {"random", MSG_ENDS_RANDOM},
};

/* What to make. */
struct t_options {
    std::size_t algorithm = 0; /* its row in ALGORITHMS: backtracker */
    std::uint32_t width = DEFAULT_WIDTH < MAX ? DEFAULT_WIDTH : MAX; /* a row, MIN_SIDE to MAX */
    std::uint32_t height = DEFAULT_HEIGHT;                           /* rows, MIN_SIDE to MAX */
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
};

/* A maze. Its cells lie at odd columns and rows, cell (i, j) at column
 * 2i + 1 and row 2j + 1; the characters between them are walls or passages;
 * posts (even column and row) are always walls. */
struct t_maze {
    std::uint32_t width, height;  /* characters a row, rows */
    std::uint32_t columns, rows;  /* cells a row, rows of cells */
    t_grid grid;                  /* "#", " ", ">", "<"; NUL outside width by height */
    t_pos start, finish;          /* where ">" and "<" are */
    std::int32_t span;            /* --ends far: steps from start to finish, -1 otherwise */
    std::uint64_t seed = 0;       /* the seed Generate made it from */
    t_carving *carving = nullptr; /* when not null, the walls' changes are recorded here */
    t_bfs *reach = nullptr;       /* when not null, Generate leaves here the search to the end
                                   * from the start over the maze made (FindDistances) */
};

/* The figures --best-of can choose a maze by, in the order of METRIC_TABLE. */
enum t_metric {
    METRIC_SHORTEST,   /* route lines of the shortest route */
    METRIC_DEAD_ENDS,  /* free cells with one neighbour */
    METRIC_JUNCTIONS,  /* cells with three neighbours or four */
    METRIC_DFS_PASSES, /* passes of the solver's search */
    METRIC_DFS_DETOUR, /* the solver's route lines less the shortest's */
    METRICS
};

/* Their names on the command line and their words in the usage, by t_metric, the default first. */
inline constexpr t_named METRIC_TABLE[METRICS] = {
    {"shortest", MSG_METRIC_SHORTEST},     /* the shortest route's length */
    {"dead-ends", MSG_METRIC_DEAD_ENDS},   /* dead ends */
    {"junctions", MSG_METRIC_JUNCTIONS},   /* junctions */
    {"dfs-passes", MSG_METRIC_DFS_PASSES}, /* the solver's passes */
    {"dfs-detour", MSG_METRIC_DFS_DETOUR}, /* the solver's route less the shortest */
};

/* The state of the random generator (xoshiro256**). */
struct t_random {
    std::uint64_t s[4];
};

/* An algorithm: its name on the command line, what carves a perfect maze with it into a maze of
 * walls, and the share of dead ends among the cells of its 41 by 41 mazes, in percent, that the
 * tests hold it to: its texture. */
struct t_algorithm {
    const char *name;
    void (*carve)(t_maze *maze, t_random *random);
    std::uint8_t deadEnds[2]; /* at least, at most */
};

/* ---- the random generator (random.cpp) and its draws, inline: the walks draw every step ---- */

/* Seed the generator: the four words come from SplitMix64 over seed. */
void SeedRandom(t_random *random, std::uint64_t seed);

/* Return x rotated left by k bits, 0 < k < 64. */
inline std::uint64_t RotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

/* Return the next 64 random bits. */
inline std::uint64_t NextRandom(t_random *random)
{
    std::uint64_t *s = random->s;
    const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

/* Return a number drawn evenly from 0 to n - 1; n must be at least 1. The high 32 bits are
 * drawn, the best of xoshiro256**; of them, values below 2^32 mod n are rejected, so that
 * the rest divide evenly by n. */
inline std::uint32_t DrawBelow(t_random *random, std::uint32_t n)
{
    const std::uint32_t reject = (0u - n) % n; /* 2^32 mod n */
    for (;;) {
        const auto r = static_cast<std::uint32_t>(NextRandom(random) >> 32);
        if (r >= reject)
            return r % n;
    }
}

/* Put the numbers into an order drawn evenly from all orders (Fisher-Yates). */
void ShuffleNumbers(t_random *random, std::vector<std::uint32_t> *numbers);

/* ---- option values (options.cpp) ---- */

/* The options that make a maze, in the order ReadMazeOptions takes their values. */
enum t_maze_option { MAZE_ALGORITHM, MAZE_SIZE, MAZE_SEED, MAZE_BRAID, MAZE_ENDS, MAZE_OPTIONS };

/* Their names on the command line, after the "--", by t_maze_option. */
extern const char *const MAZE_OPTION_NAMES[MAZE_OPTIONS];

/* A value ReadMazeOptions refused: its option, and the message that says why. */
struct t_refusal {
    t_maze_option option = MAZE_OPTIONS;
    std::string message;
};

/* Read the values of the options that make a maze, given as text by t_maze_option (a null one
 * not given: its field keeps what it holds), into *options: true, or false with the first value
 * refused in *refusal (options then partly read). Every program that makes mazes reads them so. */
bool ReadMazeOptions(const std::string *const values[MAZE_OPTIONS], t_options *options,
                     t_refusal *refusal);
/* Find the row of the algorithm called name: true, or false when there is none. */
bool FindAlgorithm(const std::string &name, std::size_t *algorithm);
/* Find the kind of ends called name: true, or false when there is none. */
bool FindEnds(const std::string &name, t_ends *ends);
/* Parse "WxH", each MIN_SIDE to MAX, with x, X, Cyrillic х or Х, or × between: true, or false
 * when it is not that. */
bool ParseSize(const std::string &text, std::uint32_t *width, std::uint32_t *height);
/* Return the options that make the maze of options, every one of them, as labirint-gen takes
 * them: "--algorithm NAME --size WxH --seed N --braid PERCENT --ends KIND", which makes the
 * same maze byte for byte whatever the defaults. */
std::string MazeArgs(const t_options &options);
/* Return the algorithms as choices: their names, no words. */
std::vector<t_choice> AlgorithmChoices();

constexpr std::uint64_t COUNT_MAX = UINT32_MAX; /* mazes --count makes, at most */
constexpr unsigned JOBS_MAX = 1024;             /* threads --jobs may ask for */

/* Read how many mazes a run makes (--count), 1 to COUNT_MAX: true, or false with the message
 * that refuses it. */
bool ReadCount(const std::string &text, std::uint64_t *count, std::string *message);
/* Whether n mazes (n >= 1) from seed on all come before the last seed: true, or false with the
 * message that refuses the run, which names option (--count or --best-of). */
bool SeedsLeft(std::uint64_t seed, std::uint64_t n, const char *option, std::string *message);
/* Read how many threads a run takes (--jobs), 1 to JOBS_MAX: true, or false with the message
 * that refuses it. */
bool ReadJobs(const std::string &text, unsigned *jobs, std::string *message);

/* ---- the maze: cells and walls, braid, ends, text (maze.cpp) ---- */

/* Make the maze that the options and their seed name: 0, or -1 when an option is out of range. */
int Generate(const t_options &options, t_maze *maze);
/* Return the maze as text: a row a line, each ending with LF. */
std::string MazeText(const t_maze &maze);
/* Return the shortest route from start to finish as route lines; empty when there is none. */
std::vector<t_pos> SolutionCells(const t_maze &maze);
/* Return the shortest route from start to finish as a route file; empty when there is none. */
std::string SolutionText(const t_maze &maze);

/* For the algorithms: a cell is numbered j * columns + i. They call the helpers below for
 * every cell they carve or look at, so those are inline. A recorded carving is told of each
 * step by RecordStep before the maze is written; a maze made without one is only written. */

/* Fill the maze with walls, width by height characters, every cell closed. */
void BeginMaze(t_maze *maze, std::uint32_t width, std::uint32_t height);
/* Record as one step of maze's carving what putting c at the n places in at changes: a place
 * that holds c already is no change, and a step that changes nothing is no step. */
void RecordStep(t_maze *maze, const t_pos *at, int n, char c);

/* Return the position of cell c in the grid. A maze has at least 2 by 2 cells (Generate takes
 * no side under MIN_SIDE), so columns is never 0; the analyzer, which follows an algorithm's
 * loop over no column into here, cannot know it. */
inline t_pos CellPos(const t_maze &maze, std::uint32_t c)
{
    t_pos p;
    p.x = 2 * (c % maze.columns) + 1; /* NOLINT(clang-analyzer-core.DivideZero) */
    p.y = 2 * (c / maze.columns) + 1; /* NOLINT(clang-analyzer-core.DivideZero) */
    return p;
}

/* Return the position of the wall between the cells at pa and pb, which lie side by side. */
inline t_pos WallBetween(t_pos pa, t_pos pb)
{
    t_pos w;
    w.x = (pa.x + pb.x) / 2;
    w.y = (pa.y + pb.y) / 2;
    return w;
}

/* Open cell c itself (its own character becomes free). */
inline void OpenCell(t_maze *maze, std::uint32_t c)
{
    const t_pos p = CellPos(*maze, c);
    if (maze->carving != nullptr)
        RecordStep(maze, &p, 1, CH_FREE);
    maze->grid[p.y][p.x] = CH_FREE;
}

/* Open cells a and b, which lie side by side, and the wall between them. */
inline void OpenBetween(t_maze *maze, std::uint32_t a, std::uint32_t b)
{
    /* The record's positions are worked out inside the test: shared with the writes below,
     * GCC builds the record's array on every call, for a maze without one too. */
    if (maze->carving != nullptr) {
        const t_pos at[3] = {CellPos(*maze, a), CellPos(*maze, b),
                             WallBetween(CellPos(*maze, a), CellPos(*maze, b))};
        RecordStep(maze, at, 3, CH_FREE);
    }
    const t_pos pa = CellPos(*maze, a);
    const t_pos pb = CellPos(*maze, b);
    const t_pos w = WallBetween(pa, pb);
    maze->grid[pa.y][pa.x] = CH_FREE;
    maze->grid[pb.y][pb.x] = CH_FREE;
    maze->grid[w.y][w.x] = CH_FREE;
}

/* Return whether cell c is open (in the maze). */
inline bool isCellOpen(const t_maze &maze, std::uint32_t c)
{
    const t_pos p = CellPos(maze, c);
    return maze.grid[p.y][p.x] != CH_BLOCK;
}

/* Close the wall between cells a and b, which lie side by side. */
inline void CloseBetween(t_maze *maze, std::uint32_t a, std::uint32_t b)
{
    const t_pos w = WallBetween(CellPos(*maze, a), CellPos(*maze, b));
    if (maze->carving != nullptr)
        RecordStep(maze, &w, 1, CH_BLOCK);
    maze->grid[w.y][w.x] = CH_BLOCK;
}

/* Return whether the wall between side-by-side cells a and b is open. */
inline bool isOpenBetween(const t_maze &maze, std::uint32_t a, std::uint32_t b)
{
    const t_pos w = WallBetween(CellPos(maze, a), CellPos(maze, b));
    return maze.grid[w.y][w.x] != CH_BLOCK;
}

/* Fill out with the cells beside c, left, up, right, down; returns how many. */
inline std::uint32_t GetCellNeighbours(const t_maze &maze, std::uint32_t c, std::uint32_t out[4])
{
    const std::uint32_t i = c % maze.columns;
    const std::uint32_t j = c / maze.columns;
    std::uint32_t n = 0;
    if (i > 0)
        out[n++] = c - 1;
    if (j > 0)
        out[n++] = c - maze.columns;
    if (i + 1 < maze.columns)
        out[n++] = c + 1;
    if (j + 1 < maze.rows)
        out[n++] = c + maze.columns;
    return n;
}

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

/* The algorithms, a row a line, the default first: a new algorithm is a row here and its carve
 * function above. */
inline constexpr t_algorithm ALGORITHMS[] = {
    {"backtracker", CarveBacktracker, {7, 14}},
    {"prim", CarvePrim, {32, 39}},
    {"kruskal", CarveKruskal, {27, 34}},
    {"wilson", CarveWilson, {26, 32}},
    {"aldous-broder", CarveAldousBroder, {26, 32}},
    {"eller", CarveEller, {24, 31}},
    {"sidewinder", CarveSidewinder, {24, 31}},
    {"binary-tree", CarveBinaryTree, {22, 29}},
    {"hunt-and-kill", CarveHuntAndKill, {7, 14}},
    {"division", CarveDivision, {24, 31}},
    {"growing-tree", CarveGrowingTree, {19, 27}},
};
inline constexpr std::size_t ALGORITHM_COUNT = std::size(ALGORITHMS); /* rows in ALGORITHMS */

/* ---- the carving drawn (carving.cpp) ---- */

/* Return the carving of maze, made from options with carving recorded (t_maze), as an animated
 * picture: the algorithm's steps in order, each stepMs milliseconds, or by default (0) 200 ms
 * or less so that all take at most 30 s, then the ends; it holds on the last frame, which is
 * the maze. */
t_picture DrawCarving(const t_options &options, const t_maze &maze, const t_carving &carving,
                      std::uint64_t stepMs);

/* ---- the best of several (best.cpp) ---- */

/* A lock around the solver's state where it is the program's (a build that defines
 * LABIRINT_STATE empty), which one thread at a time may use then: enter and leave are called
 * with data around each use; null ones (a state a thread, or one thread) are not called. */
struct t_guard {
    void (*enter)(void *data) = nullptr;
    void (*leave)(void *data) = nullptr;
    void *data = nullptr;
};

/* The best of the candidates of a run scored so far; a candidate is its index in the run,
 * from 0, and its seed is the run's first seed plus the index. */
struct t_pick {
    std::uint32_t done = 0;  /* candidates scored */
    std::uint32_t index = 0; /* the best one's, when done > 0 */
    std::uint64_t seed = 0;  /* the best one's */
    long score = 0;          /* the best one's */
};

/* Run the solver's search on the maze, loaded as labirint loads its text (LoadRows), inside
 * guard, into f->dfs and f->walledOff: true, or false when it does not load. */
bool RunSolverOn(const t_maze &maze, const t_guard &guard, t_figures *f);
/* Find the figure called name: true, or false when there is none. */
bool FindMetric(const std::string &name, t_metric *metric);
/* Return the maze's figure (the solver's search run on it, inside guard, for dfs ones; -1 when
 * it has none). Each figure is what MeasureLoaded says of the maze loaded from its text. */
long ScoreMaze(const t_maze &maze, t_metric metric, const t_guard &guard = t_guard());
/* Fold candidate index (its maze made in scratch) into pick: the higher figure wins, of
 * equal figures the lower index. */
void PickNext(const t_options &first, std::uint32_t index, t_metric metric, const t_guard &guard,
              t_maze *scratch, t_pick *pick);
/* Fold what other picked into pick, whichever candidates each holds. */
void MergePicks(t_pick *pick, const t_pick &other);

/* ---- runs in chunks of consecutive seeds, for several threads (batch.cpp) ---- */

constexpr std::uint32_t CHUNK = 16; /* candidates a chunk, the last one may hold fewer */

/* Return how many chunks a run of total candidates takes. */
std::uint32_t CountChunks(std::uint64_t total);
/* Return how many candidates chunk c of a run of total holds. */
std::uint32_t ChunkSize(std::uint64_t total, std::uint32_t c);
/* Return the pick of the run's longest prefix that picks[] holds whole: chunk after chunk
 * while each is done, then the done part of the first one that is not; picks[c] is chunk
 * c's, its done candidates the first of that chunk. */
t_pick PickPrefix(const std::vector<t_pick> &picks, std::uint64_t total);
/* Return the progress line: done of total, mazes a second, the best so far (when pick is not
 * null and has done any) and the time left, from seconds since the start. With columns not 0
 * it is shorter than that many characters, the least needed parts left out to fit, "" when
 * not even done of total fits; three columns stay free, for the "^C" a terminal echoes. */
std::string ProgressText(std::uint64_t done, std::uint64_t total, double seconds,
                         const t_pick *pick, std::size_t columns = 0);

/* ---- data sets: a maze as one JSON line (jsonl.cpp) ---- */

constexpr int LINE_FORMAT = 2; /* the "format" of a line: what its keys hold */

/* The keys of a data set's line, in the order a line holds them. */
enum t_field {
    FIELD_FORMAT,
    FIELD_VERSION,
    FIELD_SEED,
    FIELD_ALGORITHM,
    FIELD_SIZE,
    FIELD_BRAID,
    FIELD_ENDS,
    FIELD_START,
    FIELD_FINISH,
    FIELD_MAZE,
    FIELD_PATH,
    FIELD_SOLUTION,
    FIELD_FIGURES,
    FIELDS
};

/* A key: its name, its words in the usage, whether every line holds it and whether a line
 * holds it when --fields does not say. */
struct t_field_row {
    const char *name;
    t_msg words;
    bool always;
    bool byDefault;
};

/* The keys, by t_field, a row a line. */
inline constexpr t_field_row FIELD_TABLE[FIELDS] = {
    {"format", MSG_FIELD_FORMAT, true, true},        /* the format's number, 2 */
    {"version", MSG_FIELD_VERSION, false, true},     /* the program's version */
    {"seed", MSG_FIELD_SEED, true, true},            /* the seed, as a string of digits */
    {"algorithm", MSG_FIELD_ALGORITHM, false, true}, /* the algorithm */
    {"size", MSG_FIELD_SIZE, false, true},           /* [width, height] */
    {"braid", MSG_FIELD_BRAID, false, true},         /* --braid's percent */
    {"ends", MSG_FIELD_ENDS, false, true},           /* the kind of ends */
    {"start", MSG_FIELD_START, false, true},         /* the start, [row, column] */
    {"finish", MSG_FIELD_FINISH, false, true},       /* the finish, [row, column] */
    {"maze", MSG_FIELD_MAZE, false, true},           /* the rows, as -o writes them */
    {"path", MSG_FIELD_PATH, false, true},           /* the shortest path, both ends included */
    {"solution", MSG_FIELD_SOLUTION, false, false},  /* the cells of --solution, in its order */
    {"figures", MSG_FIELD_FIGURES, false, true},     /* labirint-view --stats --json's figures */
};

/* The keys a line holds: bit f for t_field f. */
using t_fields = std::uint32_t;

/* Return the bit of key f. */
constexpr t_fields FieldBit(t_field f)
{
    return t_fields{1} << f;
}

/* Return the keys a line holds when --fields does not say. */
t_fields DefaultFields();
/* Read a list of key names, separated by commas, into *fields (with the keys every line
 * holds): true, or false with the message that refuses the first unknown name in *message. */
bool ReadFields(const std::string &list, t_fields *fields, std::string *message);

/* What making one data set's line after another reuses: the maze (16 KiB: not on the stack,
 * so make it with new) and its searches' memory. */
struct t_line_work {
    t_maze maze;
    t_bfs reach;       /* the search to the end from the start */
    t_figures figures; /* for "figures" */
};

/* Measure maze, made with reach (Generate) as labirint-view --stats measures its file: the
 * solver's search inside guard, the rest outside it, no breadth-first search again. */
void MeasureGenerated(const t_maze &maze, t_bfs *reach, const t_guard &guard, t_figures *f);
/* Append text to *s as a JSON string, quoted, with what must be escaped escaped. */
void PutJsonString(const char *text, std::size_t length, std::string *s);
/* Return the path from the start to the finish of maze, made with reach (Generate), both ends
 * included (the start, the shortest route's cells, the stop beside the finish, the finish), its
 * shortest route read from the search (which keeps its stop): what a data set's line holds as
 * "path"; empty when there is none. */
std::vector<t_pos> MazePath(const t_maze &maze, t_bfs *reach);
/* Make the maze options name and append its data set's line to *s: the keys of fields and
 * those every line holds, in the order of FIELD_TABLE, ending with LF; only what they need is
 * computed (the figures run the solver's search inside guard). */
void AddDataLine(const t_options &options, t_fields fields, const t_guard &guard, t_line_work *work,
                 std::string *s);

#endif
