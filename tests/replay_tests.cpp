/* replay_tests.cpp -- the replay of the search against the solver itself:
 * over generated mazes, the recorded passes are the solver's own passes,
 * the last frame is the grid its loop leaves, no pass changes more than two
 * cells, and the depth the status line prints is the trail's length. And the
 * breadth-first replay ends on FindShortest's route; every search's replay
 * has as many passes as --stats counts and ends on its route; the SVG's
 * times are exact to the millisecond at the end of a 30-second replay. */

#include "testing.h"
#include "view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/* The nodes on the solver's trail. */
std::size_t TrailLength()
{
    std::size_t n = 0;
    for (const t_item *node = back; node != nullptr; node = node->next)
        n++;
    return n;
}

/* The depth that a status line prints. */
std::size_t PrintedDepth(const std::string &status)
{
    const std::string key = "глубина ";
    const std::size_t at = status.find(key);
    EXPECT_NE(at, std::string::npos) << status;
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + key.size()));
}

class Replay : public ::testing::Test
{
  protected:
    void TearDown() override { Reset(); }
};

/* What each pass of the solver's loop, run again, is held against: the
 * replay's record of it and the grid before it. */
struct t_against {
    const t_replay *replay = nullptr;
    std::size_t k = 0;                 /* the pass that just ended */
    std::vector<char> before;          /* field before it */
    int backtracked = 0;               /* passes that went back into the start */
    const std::string *maze = nullptr; /* for the messages */
};

/* Hold the pass that just ended against its record: the cells it changed in
 * field, the cell it stands on, the trail's length, and a few whole frames. */
void HoldPass(const t_pass & /* the loop's own note, which the record is */, void *data)
{
    auto *a = static_cast<t_against *>(data);
    const t_replay &replay = *a->replay;
    const std::size_t k = ++a->k;
    ASSERT_LE(k, replay.last) << "the solver went on past the replay's last pass\n" << *a->maze;
    const t_pass &pass = replay.record.passes[k - 1];
    int changed = 0;
    for (std::size_t c = 0; c < CELLS; c++)
        if (a->before[c] != (&field[0][0])[c]) {
            ASSERT_LT(changed, pass.changed) << "pass " << k << "\n" << *a->maze;
            const int i = isSame(pass.cell[0], PosOf(c)) ? 0 : 1;
            EXPECT_TRUE(isSame(pass.cell[i], PosOf(c))) << "pass " << k;
            EXPECT_EQ(pass.mark[i], (&field[0][0])[c]) << "pass " << k;
            changed++;
        }
    ASSERT_EQ(changed, pass.changed) << "pass " << k << "\n" << *a->maze;
    ASSERT_LE(changed, 2);
    ASSERT_TRUE(isSame(pass.current, current)) << "pass " << k;
    ASSERT_EQ(pass.depth, TrailLength()) << "pass " << k;
    a->backtracked += pass.depth == 0 && k > 1 ? 1 : 0;

    if (k == 1 || k == replay.last / 2 || k == replay.last) {
        t_frame frame;
        MakeFrame(replay, k, &frame);
        EXPECT_EQ(std::memcmp(frame.cells.data(), field, CELLS), 0) << "pass " << k;
        EXPECT_TRUE(isSame(frame.current, current));
        EXPECT_EQ(PrintedDepth(MakeReplayStatus(replay, frame, false)), TrailLength());
        EXPECT_EQ(PrintedDepth(MakeReplayStatus(replay, frame, true)), TrailLength());
    }
    a->before.assign(&field[0][0], &field[0][0] + CELLS);
}

/* Record a maze, then run the solver's loop on it again and hold every pass
 * against its record. */
TEST_F(Replay, RecordsAreTheSolversOwnPasses)
{
    std::mt19937 engine(15); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    int ranOut = 0;
    int backtracked = 0;
    for (int i = 0; i < 150; i++) {
        const std::string maze = RandomMaze(engine, 15 + i % 30, 2 + 38 * (i % 3 + 1) / 3, true);
        ASSERT_EQ(LoadText(maze), 0);
        t_replay replay;
        MakeReplay(Loaded(), SEARCH_DFS, "maze.txt", &replay);
        ASSERT_EQ(replay.record.passes.size(), replay.last);

        ASSERT_EQ(LoadText(maze), 0);
        t_against against;
        against.replay = &replay;
        against.maze = &maze;
        against.before.assign(&field[0][0], &field[0][0] + CELLS);
        const t_run run = RunSolver(SIZE_MAX, HoldPass, &against);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(against.k, replay.last) << "the solver stopped before the replay's last pass\n"
                                          << maze;
        ASSERT_EQ(run.status < 0, !replay.found) << maze;
        ranOut += run.status < 0 ? 1 : 0;
        backtracked += against.backtracked;
    }
    /* The mazes must cover both ends of a search and a return to the start. */
    EXPECT_GT(ranOut, 10);
    EXPECT_GT(150 - ranOut, 10);
    EXPECT_GT(backtracked, 0);
}

/* The last frame is the grid the solver's own loop leaves, its current
 * cell the solver's, and the route the trail it saves. */
TEST_F(Replay, LastFrameIsTheGridTheSolverLeaves)
{
    std::mt19937 engine(1220); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    for (int i = 0; i < 100; i++) {
        const std::string maze = RandomMaze(engine, 20 + i % 25, MAX, true);
        ASSERT_EQ(LoadText(maze), 0);
        t_replay replay;
        MakeReplay(Loaded(), SEARCH_DFS, "maze.txt", &replay);
        t_frame frame;
        MakeFrame(replay, SIZE_MAX, &frame);
        ASSERT_EQ(frame.pass, replay.last);

        ASSERT_EQ(LoadText(maze), 0);
        const int passes = Solve();
        ASSERT_EQ(passes < 0 ? !replay.found : static_cast<std::size_t>(passes) == replay.last,
                  true);
        EXPECT_EQ(std::memcmp(frame.cells.data(), field, CELLS), 0) << maze;
        EXPECT_TRUE(isSame(frame.current, current));
        EXPECT_EQ(frame.depth, TrailLength());
        if (replay.found) {
            EXPECT_EQ(replay.length, static_cast<long>(TrailLength() > 1 ? TrailLength() - 1 : 0));
            std::size_t j = replay.route.size() - 1; /* the stop is last, the trail before it */
            EXPECT_TRUE(isSame(replay.route[j], current));
            for (const t_item *node = back; node != nullptr; node = node->next)
                EXPECT_TRUE(j > 0 && isSame(replay.route[--j], node->pos));
            EXPECT_EQ(j, 0u);
        }
    }
}

/* The breadth-first replay takes FindShortest's cells in order, one a step,
 * and ends on its route; each step takes one cell and queues at most three. */
TEST_F(Replay, BreadthFirstEndsOnTheShortestRoute)
{
    std::mt19937 engine(7); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    for (int i = 0; i < 40; i++) {
        const std::string maze = RandomMaze(engine, 25 + i % 20, 24, true);
        ASSERT_EQ(LoadText(maze), 0);
        t_replay replay;
        MakeReplay(Loaded(), SEARCH_BFS, "maze.txt", &replay);
        t_bfs bfs;
        const long shortest = FindShortest(field, current, &bfs);
        ASSERT_EQ(replay.last, bfs.order.size());
        EXPECT_EQ(replay.found, shortest >= 0);

        t_frame previous;
        MakeFrame(replay, 0, &previous);
        for (std::size_t k = 1; k <= replay.last; k++) {
            t_frame frame;
            MakeFrame(replay, k, &frame);
            EXPECT_TRUE(isSame(frame.current, k < replay.last || !replay.found
                                                  ? bfs.order[k - 1]
                                                  : replay.route.back()));
            int taken = 0;
            int queued = 0;
            for (std::size_t c = 0; c < CELLS && k < replay.last; c++) {
                if (c == IndexOf(replay.start))
                    continue;
                taken += frame.cells[c] == ':' && previous.cells[c] != ':' ? 1 : 0;
                queued += frame.cells[c] == '+' && previous.cells[c] != '+' ? 1 : 0;
            }
            if (k < replay.last && !isSame(bfs.order[k - 1], replay.start)) {
                EXPECT_EQ(taken, 1) << "step " << k;
            }
            EXPECT_LE(queued, 4) << "step " << k;
            previous = frame;
        }
        if (replay.found) {
            const std::vector<t_pos> route = ShortestRoute(bfs);
            EXPECT_EQ(replay.length, shortest);
            EXPECT_EQ(replay.route.size(), route.size() + (isSame(bfs.stop, replay.start) ? 1 : 2));
            for (const t_pos &p : route)
                EXPECT_EQ(previous.cells[IndexOf(p)], CH_STEP);
        }
    }
}

/* Return a maze file's bytes, or "" when it cannot be read. */
std::string ReadMaze(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/* What --stats reports for each search: MeasureLoaded on the maze loaded afresh. */
const t_search &Reported(const t_figures &f, t_method search)
{
    return f.*SEARCH_TABLE[search].figures;
}

/* Hold every search's replay of maze against what --stats reports of it: the passes shown
 * are the ones it explored, the route the one it found, drawn in the last frame. */
void HoldAgainstStats(const std::string &maze, const std::string &name)
{
    for (int m = 0; m < SEARCHES; m++) {
        const auto search = static_cast<t_method>(m);
        ASSERT_EQ(LoadText(maze), 0) << name;
        t_figures f;
        MeasureLoaded(Loaded(), &f);
        const t_search &s = Reported(f, search);
        ASSERT_EQ(LoadText(maze), 0);
        t_replay replay;
        MakeReplay(Loaded(), search, "maze.txt", &replay);
        const std::string at = name + ", --search " + SEARCH_TABLE[m].name;
        EXPECT_EQ(replay.last, static_cast<std::size_t>(s.explored)) << at;
        ASSERT_EQ(replay.found, s.route >= 0) << at;
        if (!replay.found)
            continue;
        EXPECT_EQ(replay.length, s.route) << at;
        /* The route's cells between start and stop are the route file's lines, last first. */
        ASSERT_GE(replay.route.size(), 1u) << at;
        std::vector<t_pos> lines;
        for (std::size_t j = replay.route.size() - 1; j-- > 1;)
            lines.push_back(replay.route[j]);
        ASSERT_EQ(lines.size(), s.cells.size()) << at;
        for (std::size_t i = 0; i < lines.size(); i++)
            EXPECT_TRUE(isSame(lines[i], s.cells[i])) << at << ", line " << i + 1;
        t_frame frame;
        MakeFrame(replay, replay.last, &frame);
        for (const t_pos &p : s.cells)
            EXPECT_EQ(frame.cells[IndexOf(p)], CH_STEP) << at;
        EXPECT_TRUE(isSame(frame.current, replay.route.back())) << at;
    }
}

/* View's table and grid's agree: a replay is recorded from a watched run for exactly the
 * searches that grid's row runs over the map, from the queue for FindShortest's alone and from
 * the passes for the solver's alone. */
TEST_F(Replay, EachSearchIsRecordedAsGridRunsIt)
{
    for (int m = 0; m < SEARCHES; m++) {
        const t_search_view &view = ViewOf(static_cast<t_method>(m));
        SCOPED_TRACE(SEARCH_TABLE[m].name);
        EXPECT_EQ(view.form == FORM_WATCHED, SEARCH_TABLE[m].run != nullptr);
        EXPECT_EQ(view.form == FORM_PASSES, m == SEARCH_DFS);
        EXPECT_EQ(view.form == FORM_QUEUE, m == SEARCH_BFS);
    }
}

TEST_F(Replay, EverySearchShowsWhatStatsCountsOnTheTestMazes)
{
    for (const char *name :
         {"worked_example.txt", "finish_in_open_room.txt", "no_route.txt",
          "finish_beside_start.txt", "pocket_out_of_reach.txt", "ragged_rows.txt", "nul_cells.txt",
          "edge_of_grid.txt", "gap_in_left_wall.txt", "route_of_one_cell.txt"}) {
        const std::string maze = ReadMaze(std::string(MAZES_DIR) + "/" + name);
        ASSERT_FALSE(maze.empty()) << name;
        HoldAgainstStats(maze, name);
    }
    HoldAgainstStats(ReadMaze(OPEN_ROOM), "the 128 by 128 open room");
}

TEST_F(Replay, EverySearchShowsWhatStatsCountsOnRandomMazes)
{
    std::mt19937 engine(2026); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    for (int i = 0; i < 60; i++)
        HoldAgainstStats(RandomMaze(engine, 20 + i % 30, 40, true),
                         "random maze " + std::to_string(i));
}

/* The route appears at the last pass's exact time, k * 30 s / frames, even when a pass
 * takes a fraction of a microsecond more than a whole number of them. */
TEST_F(Replay, TheLastPassOfA30SecondReplayBeginsOnTime)
{
    for (int m = 0; m < SEARCHES; m++) {
        ASSERT_EQ(LoadText(ReadMaze(OPEN_ROOM)), 0);
        t_replay replay;
        MakeReplay(Loaded(), static_cast<t_method>(m), "room", &replay);
        if (!replay.found)
            continue;
        const t_pace pace = DefaultPace(replay);
        const std::string svg = WriteSvg(DrawReplay(replay, pace));
        const double exact =
            30.0 * static_cast<double>(replay.last) / static_cast<double>(replay.last + 1);
        std::smatch shown;
        ASSERT_TRUE(
            std::regex_search(svg, shown,
                              std::regex("visibility=\"hidden\"><set attributeName=\"visibility\" "
                                         "to=\"visible\" begin=\"([0-9.]+)s\"")))
            << SEARCH_TABLE[m].name;
        EXPECT_LT(std::fabs(std::stod(shown[1]) - exact), 0.001) << SEARCH_TABLE[m].name;
        EXPECT_NE(svg.find("dur=\"30s\""), std::string::npos) << SEARCH_TABLE[m].name;
    }
}

} // namespace
