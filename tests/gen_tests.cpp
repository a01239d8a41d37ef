/* gen_tests.cpp -- labirint-gen's core: its random draws, its option
 * values, and the properties that tie its mazes to the other programs:
 * every maze loads in the solver, is a tree before braiding, is solved by
 * labirint, whose route labirint-view calls valid; the solution is valid
 * and shortest, and in a perfect maze it is the solver's own route. */

#include "checking.h"
#include "gen.h"
#include "gen_testing.h"
#include "testing.h"
#include "view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::uint64_t SEEDS[] = {0, 1, 12345, UINT64_MAX};

/* Sizes: the smallest, odd, even, one of each, long and tall, the largest (the grid's, MAX). */
const std::uint32_t SIZES[][2] = {{5, 5},   {7, 9},   {6, 6},         {8, 7},
                                  {40, 11}, {11, 40}, {MAX - 1, MAX}, {MAX, MAX}};

/* Make the maze that the options name; it must be made. */
t_maze Make(const t_options &options)
{
    t_maze maze;
    EXPECT_EQ(Generate(options, &maze), 0);
    return maze;
}

/* The row of the algorithm called name. */
std::size_t Algo(const char *name)
{
    std::size_t a = ALGORITHM_COUNT;
    EXPECT_TRUE(FindAlgorithm(name, &a)) << name;
    return a;
}

/* The maze's text split into its lines, each without its LF; a line that
 * does not end with LF ends the split with a "!" line. */
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            lines.emplace_back("!");
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

/* Whether (x, y) holds anything but a wall in the text's lines. */
bool isOpenAt(const std::vector<std::string> &rows, std::uint32_t x, std::uint32_t y)
{
    return y < rows.size() && x < rows[y].size() && rows[y][x] != CH_BLOCK;
}

/* How many of the four characters beside (x, y) are not walls. */
int OpenSides(const std::vector<std::string> &rows, std::uint32_t x, std::uint32_t y)
{
    return (isOpenAt(rows, x - 1, y) ? 1 : 0) + (isOpenAt(rows, x, y - 1) ? 1 : 0) +
           (isOpenAt(rows, x + 1, y) ? 1 : 0) + (isOpenAt(rows, x, y + 1) ? 1 : 0);
}

/* Check the picture: its size, its characters, one start and one finish
 * where the maze says, walls all round but for a finish in them, posts. */
void CheckPicture(const t_maze &maze, const std::vector<std::string> &rows)
{
    ASSERT_EQ(rows.size(), maze.height);
    int starts = 0;
    int finishes = 0;
    for (std::uint32_t y = 0; y < maze.height; y++) {
        ASSERT_EQ(rows[y].size(), maze.width) << "row " << y;
        for (std::uint32_t x = 0; x < maze.width; x++) {
            const char c = rows[y][x];
            ASSERT_TRUE(c == CH_BLOCK || c == CH_FREE || c == CH_START || c == CH_FINISH)
                << "(" << x << ", " << y << ")";
            starts += c == CH_START ? 1 : 0;
            finishes += c == CH_FINISH ? 1 : 0;
            const bool edge = x == 0 || y == 0 || x + 1 == maze.width || y + 1 == maze.height;
            if ((edge && c != CH_FINISH) || (x % 2 == 0 && y % 2 == 0)) {
                ASSERT_EQ(c, CH_BLOCK) << "(" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(rows[maze.start.y][maze.start.x], CH_START);
    EXPECT_EQ(rows[maze.finish.y][maze.finish.x], CH_FINISH);
}

/* Whether the open characters (the start and the finish among them) are
 * all joined, and with exactly one path between any two: a tree. */
bool isTree(const std::vector<std::string> &rows)
{
    std::size_t nodes = 0;
    std::size_t edges = 0;
    t_pos first;
    for (std::uint32_t y = 0; y < rows.size(); y++) {
        for (std::uint32_t x = 0; x < rows[y].size(); x++) {
            if (!isOpenAt(rows, x, y))
                continue;
            if (nodes++ == 0) {
                first.x = x;
                first.y = y;
            }
            edges += (isOpenAt(rows, x + 1, y) ? 1u : 0u) + (isOpenAt(rows, x, y + 1) ? 1u : 0u);
        }
    }
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen{{first.x, first.y}};
    std::deque<t_pos> queue{first};
    while (!queue.empty()) {
        const t_pos p = queue.front();
        queue.pop_front();
        t_pos next[4];
        GetNeighbours(p, next);
        for (const t_pos &q : next)
            if (isOpenAt(rows, q.x, q.y) && seen.insert({q.x, q.y}).second)
                queue.push_back(q);
    }
    return seen.size() == nodes && edges + 1 == nodes;
}

/* The route that labirint writes for text, or "!" when it finds none. */
std::string SolverRoute(const std::string &text)
{
    if (LoadText(text) != 0 || Solve() <= 0)
        return "!";
    std::ostringstream out;
    SaveTo(out);
    return out.str();
}

class Gen : public ::testing::Test
{
  protected:
    void TearDown() override { Reset(); }
};

/* ---- the random generator ---- */

TEST_F(Gen, SeedsXoshiroFromSplitMix64)
{
    /* SplitMix64's first outputs from 0, as its reference code gives them. */
    t_random random;
    SeedRandom(&random, 0);
    EXPECT_EQ(random.s[0], 0xe220a8397b1dcdafu);
    EXPECT_EQ(random.s[1], 0x6e789e6aa1b965f4u);
    EXPECT_EQ(random.s[2], 0x06c45d188009454fu);
    EXPECT_EQ(random.s[3], 0xf88bb8a8724c81ecu);
}

TEST_F(Gen, DrawsBelowEvenly)
{
    t_random random;
    SeedRandom(&random, 7);
    for (const std::uint32_t n : {1u, 2u, 3u, 7u, 1000u, 0x80000001u, 0xffffffffu}) {
        bool high = false; /* a draw in the top half, for the bounds rejection matters most */
        for (int i = 0; i < 2000; i++) {
            const std::uint32_t r = DrawBelow(&random, n);
            ASSERT_LT(r, n);
            high = high || r >= n / 2;
        }
        EXPECT_TRUE(high) << n;
    }
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; i++)
        counts[DrawBelow(&random, 3)]++;
    for (const int c : counts)
        EXPECT_NEAR(c, 10000, 400); /* about five standard deviations */
}

TEST_F(Gen, ShufflesIntoEveryOrder)
{
    t_random random;
    SeedRandom(&random, 3);
    std::set<std::vector<std::uint32_t>> orders;
    for (int i = 0; i < 2400; i++) {
        std::vector<std::uint32_t> v{0, 1, 2, 3};
        ShuffleNumbers(&random, &v);
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 24u);
    for (const auto &v : orders)
        EXPECT_EQ(std::set<std::uint32_t>(v.begin(), v.end()).size(), 4u);
}

/* ---- option values ---- */

TEST_F(Gen, ParsesSizes)
{
    /* х and Х are Cyrillic, as a Russian keyboard types them in place of x; "\xd1" is the first
     * half of х alone. */
    const std::string side = std::to_string(MAX);
    struct {
        std::string text;
        bool ok;
        std::uint32_t w, h;
    } const cases[] = {{"5x5", true, 5, 5},
                       {side + "x" + side, true, MAX, MAX},
                       {"79x21", 79 <= MAX, 79, 21},
                       {"4x5", false, 0, 0},
                       {"5x" + std::to_string(MAX + 1), false, 0, 0},
                       {"5X5", true, 5, 5},
                       {"41х21", true, 41, 21},
                       {"41Х21", true, 41, 21},
                       {"41×21", true, 41, 21},
                       {"41\xd1x21", false, 0, 0},
                       {"41*21", false, 0, 0},
                       {"5х", false, 0, 0},
                       {"5х5×5", false, 0, 0},
                       {"x5", false, 0, 0},
                       {"5x", false, 0, 0},
                       {"5x5x5", false, 0, 0},
                       {" 5x5", false, 0, 0},
                       {"+5x5", false, 0, 0},
                       {"", false, 0, 0},
                       {"99999999999999999999x5", false, 0, 0}};
    for (const auto &c : cases) {
        std::uint32_t w = 0;
        std::uint32_t h = 0;
        EXPECT_EQ(ParseSize(c.text, &w, &h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        }
    }
}

TEST_F(Gen, FindsNamesAndNothingElse)
{
    for (std::size_t i = 0; i < ALGORITHM_COUNT; i++) {
        std::size_t a = ALGORITHM_COUNT;
        EXPECT_TRUE(FindAlgorithm(ALGORITHMS[i].name, &a));
        EXPECT_EQ(a, i);
    }
    for (int i = 0; i < ENDS; i++) {
        t_ends e = ENDS;
        EXPECT_TRUE(FindEnds(ENDS_TABLE[i].name, &e));
        EXPECT_EQ(e, i);
    }
    std::size_t a = 1;
    t_ends e = E_RANDOM;
    for (const char *name : {"", "Prim", "prim ", "recursive-backtracker", "far"})
        EXPECT_FALSE(FindAlgorithm(name, &a)) << name;
    EXPECT_FALSE(FindEnds("corner", &e));
    EXPECT_FALSE(FindEnds("", &e));
}

/* The one reader of the values that make a maze: a value not given keeps the default, the
 * first value refused is named with its message (the driver's, which the goldens hold; a list's
 * names follow it from the table). */
TEST_F(Gen, ReadsMazeOptionsAsEveryProgramDoes)
{
    const std::string tallest = "5x" + std::to_string(MAX);
    const std::string badSize =
        "размер должен быть ШxВ, каждое от 5 до " + std::to_string(MAX) + ": 4x10";
    struct {
        const char *values[MAZE_OPTIONS]; /* null: not given */
        t_maze_option refused;            /* MAZE_OPTIONS: all taken */
        const char *message;
    } const cases[] = {
        {{nullptr, nullptr, nullptr, nullptr, nullptr}, MAZE_OPTIONS, ""},
        {{"division", tallest.c_str(), "18446744073709551615", "100", "random"}, MAZE_OPTIONS, ""},
        {{"dfs", nullptr, nullptr, nullptr, nullptr},
         MAZE_ALGORITHM,
         "неизвестный алгоритм: dfs; есть: "},
        {{nullptr, "4x10", nullptr, nullptr, "middle"},
         MAZE_SIZE,
         badSize.c_str()}, /* the bound is MAX, whatever the build's */
        {{nullptr, nullptr, "-1", nullptr, nullptr},
         MAZE_SEED,
         "зерно должно быть числом от 0 до 18446744073709551615: -1"},
        {{nullptr, nullptr, nullptr, "101", nullptr},
         MAZE_BRAID,
         "доля тупиков должна быть числом от 0 до 100: 101"},
        {{nullptr, nullptr, nullptr, nullptr, ""}, MAZE_ENDS, "неизвестный вид концов: ''; есть: "},
    };
    for (const auto &c : cases) {
        std::string text[MAZE_OPTIONS];
        const std::string *values[MAZE_OPTIONS] = {};
        for (int i = 0; i < MAZE_OPTIONS; i++)
            if (c.values[i] != nullptr) {
                text[i] = c.values[i];
                values[i] = &text[i];
            }
        t_options o;
        t_refusal refusal;
        const bool taken = ReadMazeOptions(values, &o, &refusal);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(taken, c.refused == MAZE_OPTIONS);
        if (!taken) {
            std::string names;
            if (c.refused == MAZE_ALGORITHM)
                names = JoinNames(AlgorithmChoices(), ", ", ", ");
            if (c.refused == MAZE_ENDS)
                names = JoinNames(ChoicesOf(ENDS_TABLE), ", ", ", ");
            EXPECT_EQ(refusal.option, c.refused);
            EXPECT_EQ(refusal.message, c.message + names);
            continue;
        }
        const t_options defaults;
        const bool given = values[0] != nullptr;
        EXPECT_EQ(o.algorithm, given ? Algo("division") : defaults.algorithm);
        EXPECT_EQ(o.width, given ? 5u : std::min(DEFAULT_WIDTH, MAX));
        EXPECT_EQ(o.height, given ? MAX : DEFAULT_HEIGHT);
        EXPECT_EQ(o.seed, given ? UINT64_MAX : defaults.seed);
        EXPECT_EQ(o.braid, given ? 100u : 0u);
        EXPECT_EQ(o.ends, given ? E_RANDOM : E_FAR);
    }
}

TEST_F(Gen, RefusesOptionsOutOfRange)
{
    t_maze maze;
    for (const t_options &o :
         {Options(Algo("prim"), 4, 5, 0), Options(Algo("prim"), 5, MAX + 1, 0),
          Options(Algo("prim"), 5, 5, 0, 101), Options(ALGORITHM_COUNT, 5, 5, 0),
          Options(Algo("prim"), 5, 5, 0, 0, ENDS)})
        EXPECT_EQ(Generate(o, &maze), -1);
}

/* ---- every algorithm, size, seed and kind of ends ---- */

class EveryAlgorithm : public Gen, public ::testing::WithParamInterface<int>
{
};

/* The whole chain: picture, tree, the solver's route valid in the viewer,
 * the solution valid and shortest and the solver's own route, and the
 * same bytes from the same options. */
TEST_P(EveryAlgorithm, MakesPerfectMazesThatSolve)
{
    const auto algorithm = static_cast<std::size_t>(GetParam());
    for (const auto &size : SIZES) {
        for (const std::uint64_t seed : SEEDS) {
            for (int ends = 0; ends < ENDS; ends++) {
                const t_options o =
                    Options(algorithm, size[0], size[1], seed, 0, static_cast<t_ends>(ends));
                SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " seed " << seed
                                                  << " ends " << ENDS_TABLE[ends].name);
                const t_maze maze = Make(o);
                const std::string text = MazeText(maze);
                const std::vector<std::string> rows = Lines(text);
                CheckPicture(maze, rows);
                ASSERT_TRUE(isTree(rows));

                const std::string route = SolverRoute(text);
                ASSERT_NE(route, "!");
                const t_check solved = CheckText(text, route);
                EXPECT_EQ(solved.fault, F_NONE);

                const std::string solution = SolutionText(maze);
                const t_check best = CheckText(text, solution);
                EXPECT_EQ(best.fault, F_NONE);
                EXPECT_EQ(static_cast<long>(best.lines), best.shortest);
                EXPECT_EQ(route, solution);

                EXPECT_EQ(MazeText(Make(o)), text);
            }
        }
    }
}

/* Recording the carving changes no maze: the same bytes with it as without. Its changes,
 * applied in order to the grid the algorithm starts from, make the maze but for its ends:
 * only ">", "<" and the cells PlaceEnds opens differ. Each step changes one to three
 * characters, and steps count from 1 without a gap. */
TEST_P(EveryAlgorithm, RecordsTheCarvingWithoutChangingTheMaze)
{
    const auto algorithm = static_cast<std::size_t>(GetParam());
    for (const std::uint32_t braid : {0u, 50u}) {
        for (int ends = 0; ends < ENDS; ends++) {
            const t_options o = Options(algorithm, 41, 23, 7, braid, static_cast<t_ends>(ends));
            SCOPED_TRACE(::testing::Message()
                         << "braid " << braid << " ends " << ENDS_TABLE[ends].name);
            const t_maze plain = Make(o);
            std::vector<t_maze> recorded(2);
            t_carving carving;
            recorded[0].carving = &carving;
            ASSERT_EQ(Generate(o, &recorded[0]), 0);
            ASSERT_EQ(MazeText(recorded[0]), MazeText(plain));
            EXPECT_EQ(recorded[0].seed, o.seed);

            t_maze &grid = recorded[1];
            BeginMaze(&grid, o.width, o.height);
            std::vector<int> perStep(carving.steps + 1, 0);
            std::uint32_t step = 0;
            for (const t_carve &c : carving.changes) {
                ASSERT_GE(c.step, step); /* in the order of steps */
                ASSERT_LE(c.step, step + 1);
                step = c.step;
                perStep[c.step]++;
                grid.grid[c.at.y][c.at.x] = c.now;
            }
            EXPECT_EQ(step, carving.steps);
            for (std::uint32_t k = 1; k <= carving.steps; k++)
                EXPECT_TRUE(perStep[k] >= 1 && perStep[k] <= 3) << "step " << k;
            int differ = 0;
            for (std::uint32_t y = 0; y < o.height; y++)
                for (std::uint32_t x = 0; x < o.width; x++)
                    if (grid.grid[y][x] != plain.grid[y][x]) {
                        differ++;
                        EXPECT_TRUE(plain.grid[y][x] == CH_START || plain.grid[y][x] == CH_FINISH)
                            << y << " " << x;
                    }
            EXPECT_EQ(differ, 2);
        }
    }
}

/* The figures of a perfect maze: no loop, every node a dead end, a
 * junction or neither, and one route, which every search takes, the
 * solver's own as it writes it. */
TEST_P(EveryAlgorithm, PerfectMazeFiguresHaveOneRoute)
{
    const auto algorithm = static_cast<std::size_t>(GetParam());
    for (const auto &size : SIZES) {
        for (const std::uint64_t seed : SEEDS) {
            SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " seed " << seed);
            const t_maze maze = Make(Options(algorithm, size[0], size[1], seed));
            t_figures f;
            ASSERT_EQ(LoadText(MazeText(maze)), 0);
            MeasureLoaded(Loaded(), &f);
            EXPECT_EQ(f.loops, 0);
            EXPECT_EQ(f.unreachable, 0);
            EXPECT_LE(f.deadEnds + f.junctions, f.nodes);
            ASSERT_GE(f.shortest, 0);
            for (const t_method_row &row : SEARCH_TABLE) {
                EXPECT_TRUE((f.*row.figures).shortest) << row.name;
                EXPECT_EQ((f.*row.figures).cells.size(), f.bfs.cells.size()) << row.name;
            }
            EXPECT_EQ(SolverRoute(MazeText(maze)), SolutionText(maze));
            ASSERT_EQ(LoadText(MazeText(maze)), 0);
            EXPECT_EQ(f.dfs.explored, Solve()); /* the solver's own run, again */
        }
    }
}

/* --best-of keeps the maze with the highest figure among consecutive
 * seeds, and the seed it reports makes that very maze again. */
TEST_F(Gen, BestOfIsTheBestAndItsSeedMakesIt)
{
    for (int metric = 0; metric < METRICS; metric++) {
        const t_options o = Options(Algo("backtracker"), 15, 11, 40, 30);
        static t_maze best;
        long score = 0;
        const std::uint64_t seed = ChooseBest(o, 12, static_cast<t_metric>(metric), &best, &score);
        SCOPED_TRACE(METRIC_TABLE[metric].name);
        EXPECT_GE(seed, 40u);
        EXPECT_LT(seed, 52u);
        t_options again = o;
        again.seed = seed;
        EXPECT_EQ(MazeText(Make(again)), MazeText(best));
        for (std::uint64_t s = 40; s < 52; s++) {
            again.seed = s;
            EXPECT_LE(ScoreMaze(Make(again), static_cast<t_metric>(metric)), score);
        }
    }
}

/* Braided mazes still solve and their solution is the shortest; 100
 * leaves no cell with one open side but a finish in the outer wall. */
TEST_P(EveryAlgorithm, BraidsAwayDeadEnds)
{
    const auto algorithm = static_cast<std::size_t>(GetParam());
    for (const auto &size : SIZES) {
        for (const std::uint64_t seed : SEEDS) {
            for (const std::uint32_t braid : {30u, 100u}) {
                const auto ends = static_cast<t_ends>(seed % ENDS);
                SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " seed " << seed
                                                  << " braid " << braid);
                const t_maze maze = Make(Options(algorithm, size[0], size[1], seed, braid, ends));
                const std::string text = MazeText(maze);
                const std::vector<std::string> rows = Lines(text);
                CheckPicture(maze, rows);
                EXPECT_NE(SolverRoute(text), "!");
                const t_check best = CheckText(text, SolutionText(maze));
                EXPECT_EQ(best.fault, F_NONE);
                EXPECT_EQ(static_cast<long>(best.lines), best.shortest);
                if (braid < 100)
                    continue;
                for (std::uint32_t y = 1; y + 1 < maze.height; y++) {
                    for (std::uint32_t x = 1; x + 1 < maze.width; x++) {
                        if (rows[y][x] != CH_BLOCK) {
                            EXPECT_GE(OpenSides(rows, x, y), 2) << "(" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }
}

/* --braid P removes P percent of the dead ends, rounded: the maze before
 * braiding is the unbraided maze of the same seed. */
TEST_P(EveryAlgorithm, BraidsTheShareAsked)
{
    const auto algorithm = static_cast<std::size_t>(GetParam());
    for (const std::uint64_t seed : SEEDS) {
        const std::uint32_t before = CountDeadEnds(Make(Options(algorithm, 41, 31, seed)));
        for (const std::uint32_t braid : {1u, 25u, 50u, 99u, 100u}) {
            const std::uint32_t after =
                CountDeadEnds(Make(Options(algorithm, 41, 31, seed, braid)));
            EXPECT_EQ(after, before - (before * braid + 50) / 100) << "braid " << braid;
        }
    }
}

std::string AlgorithmName(const ::testing::TestParamInfo<int> &info)
{
    std::string name = ALGORITHMS[info.param].name;
    for (char &c : name)
        if (c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Gen, EveryAlgorithm,
                         ::testing::Range(0, static_cast<int>(ALGORITHM_COUNT)), AlgorithmName);

/* ---- ends ---- */

/* The grid with its start and finish freed, for distances between cells. */
void FreeEnds(const t_maze &maze, t_grid *grid)
{
    std::memcpy(*grid, maze.grid, sizeof *grid);
    (*grid)[maze.start.y][maze.start.x] = CH_FREE;
    (*grid)[maze.finish.y][maze.finish.x] = CH_FREE;
}

TEST_F(Gen, FarEndsAreTheLongestPath)
{
    for (std::size_t a = 0; a < ALGORITHM_COUNT; a++) {
        for (const std::uint64_t seed : SEEDS) {
            const t_maze maze = Make(Options(static_cast<std::size_t>(a), 21, 15, seed));
            static t_grid grid;
            FreeEnds(maze, &grid);
            std::int32_t longest = 0;
            t_bfs bfs;
            for (std::uint32_t c = 0; c < maze.columns * maze.rows; c++) {
                FindDistances(grid, CellPos(maze, c), &bfs);
                for (const std::int32_t d : bfs.dist)
                    longest = std::max(longest, d);
            }
            FindDistances(grid, maze.start, &bfs);
            EXPECT_EQ(bfs.dist[IndexOf(maze.finish)], longest) << ALGORITHMS[a].name << " " << seed;
        }
    }
}

TEST_F(Gen, CornerEndsAreTopLeftAndBottomRightOpening)
{
    for (const auto &size : SIZES) {
        const t_maze maze = Make(Options(Algo("kruskal"), size[0], size[1], 9, 0, E_CORNERS));
        SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1]);
        EXPECT_EQ(maze.start.x, 1u);
        EXPECT_EQ(maze.start.y, 1u);
        EXPECT_EQ(maze.finish.x, 2 * maze.columns - 1); /* under the bottom-right cell */
        EXPECT_EQ(maze.finish.y, maze.height - 1);      /* in the outer wall */
        EXPECT_EQ(maze.grid[maze.finish.y - 1][maze.finish.x], CH_FREE);
    }
}

TEST_F(Gen, RandomEndsAreTwoCellsTheSeedFixes)
{
    std::set<std::pair<std::uint32_t, std::uint32_t>> starts;
    for (std::uint64_t seed = 0; seed < 40; seed++) {
        const t_maze maze = Make(Options(Algo("wilson"), 9, 9, seed, 0, E_RANDOM));
        EXPECT_FALSE(isSame(maze.start, maze.finish));
        for (const t_pos &p : {maze.start, maze.finish}) {
            EXPECT_EQ(p.x % 2, 1u);
            EXPECT_EQ(p.y % 2, 1u);
        }
        starts.insert({maze.start.x, maze.start.y});
    }
    EXPECT_GE(starts.size(), 12u); /* of 16 cells */
}

/* ---- textures: each algorithm is its own ---- */

/* The share of dead ends over 30 mazes of 41 by 41, in percent. */
double DeadEndShare(std::size_t algorithm)
{
    std::uint32_t dead = 0;
    std::uint32_t cells = 0;
    for (std::uint64_t seed = 0; seed < 30; seed++) {
        const t_maze maze = Make(Options(algorithm, 41, 41, seed));
        dead += CountDeadEnds(maze);
        cells += maze.columns * maze.rows;
    }
    return 100.0 * dead / cells;
}

/* Each algorithm's share of dead ends is the one its row gives: the
 * textbook figures (the backtracker and hunt-and-kill make long corridors
 * and few dead ends, Prim's many short ones, the uniform algorithms,
 * Kruskal's, Wilson's and Aldous-Broder, about 29 in 100). */
TEST_F(Gen, DeadEndSharesAreTheAlgorithms)
{
    for (std::size_t a = 0; a < ALGORITHM_COUNT; a++) {
        const double share = DeadEndShare(a);
        EXPECT_GE(share, ALGORITHMS[a].deadEnds[0]) << ALGORITHMS[a].name;
        EXPECT_LE(share, ALGORITHMS[a].deadEnds[1]) << ALGORITHMS[a].name;
    }
}

TEST_F(Gen, BinaryTreeAndSidewinderOpenTheirCorridors)
{
    for (const std::uint64_t seed : SEEDS) {
        const t_maze tree = Make(Options(Algo("binary-tree"), 31, 21, seed, 0, E_CORNERS));
        const t_maze side = Make(Options(Algo("sidewinder"), 31, 21, seed, 0, E_CORNERS));
        for (std::uint32_t x = 1; x + 1 < 31; x++) {
            EXPECT_NE(tree.grid[1][x], CH_BLOCK) << x;
            EXPECT_NE(side.grid[1][x], CH_BLOCK) << x;
        }
        for (std::uint32_t y = 1; y + 1 < 21; y++)
            EXPECT_NE(tree.grid[y][29], CH_BLOCK) << y;
    }
}

TEST_F(Gen, AlgorithmsMakeDifferentMazesFromOneSeed)
{
    std::set<std::string> mazes;
    for (std::size_t a = 0; a < ALGORITHM_COUNT; a++)
        mazes.insert(MazeText(Make(Options(static_cast<std::size_t>(a), 21, 21, 5))));
    EXPECT_EQ(mazes.size(), ALGORITHM_COUNT);
}

TEST_F(Gen, SeedsMakeDifferentMazes)
{
    std::set<std::string> mazes;
    for (std::uint64_t seed = 0; seed < 20; seed++)
        mazes.insert(MazeText(Make(Options(Algo("backtracker"), 21, 21, seed))));
    EXPECT_EQ(mazes.size(), 20u);
}

} // namespace
