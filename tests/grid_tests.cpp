/* grid_tests.cpp -- the shared grid searches and a maze's figures, against
 * labirint-view's checker and the solver's own run: every route a search
 * reports is a valid route of the maze, and the breadth-first and A* routes
 * are the shortest. (In the generator's perfect mazes every search takes
 * the one route: gen_tests.cpp.) */

#include "checking.h"
#include "grid.h"
#include "testing.h"
#include "view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{

class Figures : public ::testing::Test
{
  protected:
    void TearDown() override { Reset(); }
};

/* The figures of maze, the solver's search included, as labirint-view
 * --stats measures them. */
t_figures Measure(const std::string &maze)
{
    EXPECT_EQ(LoadText(maze), 0);
    t_figures f;
    MeasureLoaded(Loaded(), &f);
    return f;
}

/* Whether labirint-view's checker calls the search's route valid in maze. */
::testing::AssertionResult isValidRoute(const std::string &maze, const t_search &s)
{
    const t_check check = CheckText(maze, RouteText(s.cells));
    if (check.fault != F_NONE)
        return ::testing::AssertionFailure() << MakeVerdict(check);
    if (static_cast<long>(check.lines) != s.route)
        return ::testing::AssertionFailure() << check.lines << " lines, not " << s.route;
    return ::testing::AssertionSuccess();
}

/* The nodes of the start's part of the maze: every search takes at most these. */
long PartNodes(const std::string &maze, const t_figures &f)
{
    EXPECT_EQ(LoadText(maze), 0);
    return f.reachable + (CellOf(field, f.start) == CH_FREE ? 0 : 1);
}

/* In any maze: the breadth-first and A* routes are shortest and valid, and
 * take no more nodes than the start's part holds, every route found is
 * valid and no shorter, and the depth-first figures are the solver's run. */
TEST_F(Figures, EverySearchRouteIsValidAndTheBestAreShortest)
{
    std::mt19937 engine(20261221); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    int routes = 0;
    for (int i = 0; i < 300; i++) {
        const std::string maze = RandomMaze(engine, 15 + i % 40);
        const t_figures f = Measure(maze);
        EXPECT_EQ(f.reachable + f.unreachable, f.free) << maze;
        EXPECT_GE(f.loops, 0) << maze;
        EXPECT_EQ(f.bfs.route, f.shortest) << maze;
        EXPECT_EQ(f.astar.route, f.shortest) << maze;
        EXPECT_LE(f.astar.explored, PartNodes(maze, f)) << maze;
        EXPECT_LE(f.bfs.explored, PartNodes(maze, f)) << maze;
        for (const t_method_row &row : SEARCH_TABLE) {
            const t_search &s = f.*row.figures;
            if (s.route < 0)
                continue;
            EXPECT_TRUE(isValidRoute(maze, s)) << maze << " " << row.name;
            EXPECT_GE(s.route, f.shortest) << maze << " " << row.name;
        }
        routes += f.shortest >= 0 ? 1 : 0;

        ASSERT_EQ(LoadText(maze), 0);
        const int passes = Solve();
        EXPECT_EQ(f.dfs.explored, passes > 0 ? passes : f.dfs.explored) << maze;
        EXPECT_EQ(f.dfs.route >= 0, passes > 0) << maze;
    }
    EXPECT_GT(routes, 100);
}

/* A* may take more nodes than the breadth-first search: both stop as the
 * stop is queued, and the nearest "<" it aims at (row 0) is out of reach.
 * Found by fuzzing; "\"", "}", "z" and "1" are other bytes. */
TEST_F(Figures, AStarMayTakeMoreNodesThanBreadthFirst)
{
    const std::string maze = " ##<\n #> \n\"   \n# 1z<\n#>} \n\"   #<";
    const t_figures f = Measure(maze);
    EXPECT_EQ(f.bfs.explored, 8);
    EXPECT_EQ(f.astar.explored, 9);
    EXPECT_EQ(f.astar.route, f.shortest);
    EXPECT_TRUE(isValidRoute(maze, f.astar));
    EXPECT_LE(f.astar.explored, PartNodes(maze, f));
}

/* The left hand keeps to the outer wall, which never passes beside a finish
 * in the middle of a room: it would walk round for ever, so it gives up. */
TEST_F(Figures, WallFollowerGivesUpGoingRound)
{
    const t_figures f = Measure("#########\n"
                                "#>      #\n"
                                "#       #\n"
                                "#   <   #\n"
                                "#       #\n"
                                "#       #\n"
                                "#########\n");
    EXPECT_TRUE(f.gaveUp);
    EXPECT_EQ(f.wall.route, -1);
    EXPECT_EQ(f.wall.explored, 20); /* once round the 20 cells along the walls */
    EXPECT_EQ(f.shortest, 3);
}

/* Without a ">" the search starts from (0, 0): a free start is one node. */
TEST_F(Figures, FreeStartIsCountedOnce)
{
    const t_figures f = Measure("  <\n");
    EXPECT_EQ(f.nodes, 2);
    EXPECT_EQ(f.free, 2);
    EXPECT_EQ(f.shortest, 0);
    EXPECT_EQ(f.deadEnds, 2); /* each the other's one neighbour: "<" is no node */
}

constexpr std::size_t ROW = MAX + 1; /* a row of a full grid's text and its LF */

constexpr std::uint32_t MIDDLE = MAX / 2; /* the full grid's start: row and column */

/* The text of a MAX by MAX grid of " ", every row ending with LF; with ends, a "<" in each
 * corner and a ">" at (MIDDLE, MIDDLE). */
std::string FullGrid(bool ends)
{
    std::string text(MAX * ROW, ' ');
    for (std::size_t y = 0; y < MAX; y++)
        text[y * ROW + MAX] = '\n';
    if (ends) {
        text[0] = CH_FINISH;               /* top left */
        text[MAX - 1] = CH_FINISH;         /* top right */
        text[(MAX - 1) * ROW] = CH_FINISH; /* bottom left */
        text[MAX * ROW - 2] = CH_FINISH;   /* bottom right */
        text[MIDDLE * ROW + MIDDLE] = CH_START;
    }
    return text;
}

/* The graph of a grid free to its edges, counted by hand for a side of n = MAX: a cell of the
 * first or last row or column has three neighbours, a corner two, a cell beside a "<" in a
 * corner two, every other cell four; edges 2n(n - 1) less the corners' two each when they hold
 * "<". The route from the middle runs to the nearest stop, a cell beside a corner. */
TEST_F(Figures, GraphOfAGridFreeToItsEdges)
{
    constexpr long n = MAX;
    constexpr long far = n - 1 - MIDDLE; /* from the middle to the last row or column */
    constexpr long nearest = std::min({2 * long{MIDDLE}, 2 * far, n - 1}); /* steps to a corner */
    struct {
        const char *name;
        bool ends;
        long nodes, free, junctions, loops, shortest;
    } const cases[] = {
        {"open, no ends: the start (0, 0) is free", false, n * n, n * n, n * n - 4,
         (n - 1) * (n - 1), -1},
        {"a finish in each corner, the start in the middle", true, n * n - 4, n * n - 5, n * n - 12,
         (n - 1) * (n - 1) - 4, nearest - 2},
    };
    static_assert(MAX != 128 || nearest - 2 == 124, "the sums give the 128 grid's route");
    for (const auto &c : cases) {
        const t_figures f = Measure(FullGrid(c.ends));
        EXPECT_EQ(f.rows, MAX) << c.name;
        EXPECT_EQ(f.width, MAX) << c.name;
        EXPECT_EQ(f.nodes, c.nodes) << c.name;
        EXPECT_EQ(f.free, c.free) << c.name;
        EXPECT_EQ(f.reachable, c.free) << c.name;
        EXPECT_EQ(f.deadEnds, 0) << c.name;
        EXPECT_EQ(f.junctions, c.junctions) << c.name;
        EXPECT_EQ(f.loops, c.loops) << c.name;
        EXPECT_EQ(f.shortest, c.shortest) << c.name;
        EXPECT_EQ(f.astar.route, c.shortest) << c.name;
        EXPECT_EQ(f.bfs.route, c.shortest) << c.name;
    }
}

/* ---- what a search to the end tells ---- */

/* Expect what FindShortest finds from the maze's start, and every figure but the solver's,
 * read from a search to the end from there. */
void ExpectSearchToTheEndTellsAll(const std::string &text)
{
    SCOPED_TRACE(text);
    ASSERT_EQ(LoadText(text), 0);
    const t_loaded &maze = Loaded();
    t_bfs shortest;
    const long route = FindShortest(maze.grid, maze.start, &shortest);
    t_bfs reach;
    FindDistances(maze.grid, maze.start, &reach);
    std::size_t taken = 0;
    EXPECT_EQ(ShortestFromSearch(maze.grid, &reach, &taken), route);
    EXPECT_EQ(reach.found, shortest.found);
    EXPECT_TRUE(isSame(reach.stop, shortest.stop)) << NameOf(reach.stop);
    EXPECT_EQ(taken, shortest.order.size());
    EXPECT_EQ(RouteText(ShortestRoute(reach)), RouteText(ShortestRoute(shortest)));

    t_figures whole;
    MeasureMaze(maze.grid, maze.start, maze.border.x, &whole);
    FindDistances(maze.grid, maze.start, &reach);
    t_figures read;
    MeasureSearched(maze.grid, maze.start, maze.border.x, &reach, &read);
    EXPECT_EQ(DrawJson(read), DrawJson(whole));
    EXPECT_EQ(RouteText(read.bfs.cells), RouteText(whole.bfs.cells));
}

/* Mazes of many finishes and parts, finishes on the grid's edges, a start
 * beside a finish or out of reach of one, a free start, odd bytes; and
 * random mazes with a few finishes more, some side by side. */
TEST_F(Figures, SearchToTheEndTellsWhatFindShortestAndTheFiguresFind)
{
    const char *const mazes[] = {
        " ##<\n #> \n\"   \n# 1z<\n#>} \n\"   #<",
        "#####\n#> <#\n#####\n",
        "#####\n#><##\n#####\n",
        "  <\n",
        "#######\n#> # <#\n#######\n",
        "<  \n > \n  <\n",
        "#####\n#>  #\n### #\n#<# #\n#   #\n#####\n",
        "#########\n#>  #   #\n# # # # #\n#   #  <#\n#########\n# <     #\n#########\n",
    };
    for (const char *maze : mazes)
        ExpectSearchToTheEndTellsAll(maze);
    ExpectSearchToTheEndTellsAll(FullGrid(true));

    std::mt19937 engine(20261222); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    for (int i = 0; i < 300; i++) {
        std::string maze = RandomMaze(engine, 10 + i % 45, i % 3 == 0 ? MAX : 24);
        for (int k = 0; k < i % 5; k++) {
            const std::size_t at = engine() % maze.size();
            if (maze[at] == ' ')
                maze[at] = CH_FINISH;
            if (at + 1 < maze.size() && maze[at + 1] == ' ' && k % 2 == 1)
                maze[at + 1] = CH_FINISH;
        }
        ExpectSearchToTheEndTellsAll(maze);
    }
}

/* ---- a route's path ---- */

t_pos At(std::uint32_t x, std::uint32_t y)
{
    t_pos p;
    p.x = x;
    p.y = y;
    return p;
}

/* A route file lists its lines from the stop's end: the path runs from the
 * start through them backwards to the stop, which a start beside the finish
 * is itself. */
TEST(RoutePath, RunsFromTheStartThroughTheLinesBackwardsToTheStop)
{
    struct {
        const char *name;
        std::vector<t_pos> lines;
        t_pos stop;
        std::vector<t_pos> path;
    } const cases[] = {
        {"lines", {At(3, 1), At(2, 1)}, At(4, 1), {At(1, 1), At(2, 1), At(3, 1), At(4, 1)}},
        {"no_lines_stop_beside_start", {}, At(1, 2), {At(1, 1), At(1, 2)}},
        {"start_is_its_own_stop", {}, At(1, 1), {At(1, 1)}},
    };
    for (const auto &c : cases) {
        const std::vector<t_pos> path = RoutePath(At(1, 1), c.lines, c.stop);
        ASSERT_EQ(path.size(), c.path.size()) << c.name;
        for (std::size_t i = 0; i < path.size(); i++)
            EXPECT_TRUE(isSame(path[i], c.path[i])) << c.name << ", cell " << i;
    }
}

/* The solver's state holds a maze as loaded right after its load, and no longer once a search
 * has run on it or another maze was loaded: a face may run a search on it without loading it
 * again only then. */
TEST(HeldAsLoaded, OnlyUntilASearchOrAnotherLoad)
{
    static t_loaded maze;  /* 16 KiB of grid: not on the stack */
    static t_loaded other; /* the same maze, its start one cell on */
    const std::string text = "#####\n#>  #\n#  <#\n#####\n";
    ASSERT_EQ(LoadMazeText(text.data(), text.size(), &maze), 0);
    EXPECT_TRUE(isHeldAsLoaded(maze));
    ASSERT_GT(Solve(), 0);
    EXPECT_FALSE(isHeldAsLoaded(maze));
    const std::string moved = "#####\n# > #\n#  <#\n#####\n";
    ASSERT_EQ(LoadMazeText(moved.data(), moved.size(), &other), 0);
    EXPECT_FALSE(isHeldAsLoaded(maze));
    EXPECT_TRUE(isHeldAsLoaded(other));
    ASSERT_EQ(LoadMazeText(text.data(), text.size(), &other), 0);
    EXPECT_TRUE(isHeldAsLoaded(maze));
    Reset();
}

} // namespace
