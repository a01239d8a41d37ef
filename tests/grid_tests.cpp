/* grid_tests.cpp -- the shared grid searches and a maze's figures, against
 * labirint-view's checker and the solver's own run: every route a search
 * reports is a valid route of the maze, the breadth-first and A* routes are
 * the shortest, and in a perfect maze every search takes the one route. */

#include "grid.h"
#include "testing.h"
#include "view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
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
    static t_grid loaded;
    EXPECT_EQ(LoadText(maze), 0);
    std::copy(&field[0][0], &field[0][0] + CELLS, &loaded[0][0]);
    t_figures f;
    MeasureMaze(loaded, current, &f);
    MeasureSolver(&f);
    JudgeSearches(&f);
    return f;
}

/* The route lines of cells as a route file. */
std::string RouteFile(const std::vector<t_pos> &cells)
{
    std::ostringstream out;
    for (const t_pos &p : cells)
        out << p.y << ' ' << p.x << '\n';
    return out.str();
}

/* Whether labirint-view's checker calls the search's route valid in maze. */
::testing::AssertionResult isValidRoute(const std::string &maze, const t_search &s)
{
    t_check check;
    EXPECT_EQ(LoadText(maze), 0);
    ReadRoute(RouteFile(s.cells), &check);
    CheckRoute(&check);
    if (check.fault != F_NONE)
        return ::testing::AssertionFailure() << MakeVerdict(check);
    if (static_cast<long>(check.lines) != s.route)
        return ::testing::AssertionFailure() << check.lines << " lines, not " << s.route;
    return ::testing::AssertionSuccess();
}

/* A perfect maze carved by a random depth-first walk over the odd cells of
 * a w by h grid (w and h odd), the start and the finish on two cells. */
std::string PerfectMaze(std::mt19937 &engine, std::uint32_t w, std::uint32_t h)
{
    std::vector<std::string> rows(h, std::string(w, '#'));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack{{1, 1}};
    rows[1][1] = ' ';
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::vector<std::pair<int, int>> ways;
        for (const auto &d : {std::pair<int, int>{-2, 0}, {0, -2}, {2, 0}, {0, 2}}) {
            const auto nx = static_cast<std::uint32_t>(static_cast<int>(x) + d.first);
            const auto ny = static_cast<std::uint32_t>(static_cast<int>(y) + d.second);
            if (nx < w - 1 && ny < h - 1 && rows[ny][nx] == '#')
                ways.push_back(d);
        }
        if (ways.empty()) {
            stack.pop_back();
            continue;
        }
        const auto d = ways[engine() % ways.size()];
        rows[y + d.second / 2][x + d.first / 2] = ' ';
        stack.emplace_back(x + d.first, y + d.second);
        rows[stack.back().second][stack.back().first] = ' ';
    }
    auto cell = [&](char c) {
        for (;;) {
            char &at = rows[1 + 2 * (engine() % (h / 2))][1 + 2 * (engine() % (w / 2))];
            if (at == CH_FREE) {
                at = c;
                return;
            }
        }
    };
    cell(CH_START);
    cell(CH_FINISH);
    std::string text;
    for (const std::string &row : rows)
        text += row + "\n";
    return text;
}

/* In any maze: the breadth-first and A* routes are shortest and valid, A*
 * takes no more nodes than the breadth-first search, every route found is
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
        EXPECT_LE(f.astar.explored, f.bfs.explored) << maze;
        for (const t_search *s : {&f.dfs, &f.bfs, &f.astar, &f.wall}) {
            if (s->route < 0)
                continue;
            EXPECT_TRUE(isValidRoute(maze, *s)) << maze;
            EXPECT_GE(s->route, f.shortest) << maze;
        }
        routes += f.shortest >= 0 ? 1 : 0;

        ASSERT_EQ(LoadText(maze), 0);
        const int passes = Solve();
        EXPECT_EQ(f.dfs.explored, passes > 0 ? passes : f.dfs.explored) << maze;
        EXPECT_EQ(f.dfs.route >= 0, passes > 0) << maze;
    }
    EXPECT_GT(routes, 100);
}

/* In a perfect maze: no loop, and one route, which every search takes. */
TEST_F(Figures, PerfectMazeHasOneRouteEverySearchTakes)
{
    std::mt19937 engine(20261222); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    for (int i = 0; i < 200; i++) {
        const auto w = static_cast<std::uint32_t>(5 + 2 * (engine() % 62));
        const auto h = static_cast<std::uint32_t>(5 + 2 * (engine() % 62));
        const std::string maze = PerfectMaze(engine, w, h);
        const t_figures f = Measure(maze);
        EXPECT_EQ(f.loops, 0) << maze;
        EXPECT_EQ(f.unreachable + f.reachable, f.free) << maze;
        ASSERT_GE(f.shortest, 0) << maze;
        for (const t_search *s : {&f.dfs, &f.bfs, &f.astar, &f.wall}) {
            EXPECT_TRUE(s->shortest) << maze;
            EXPECT_EQ(RouteFile(s->cells), RouteFile(f.bfs.cells)) << maze;
        }
        EXPECT_FALSE(f.gaveUp) << maze;
    }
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

} // namespace
