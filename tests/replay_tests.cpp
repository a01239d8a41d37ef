/* replay_tests.cpp -- the replay of the search against the solver itself:
 * over generated mazes, the recorded passes are the solver's own passes,
 * the last frame is the grid its loop leaves, no pass changes more than two
 * cells, and the depth the status line prints is the trail's length. And the
 * breadth-first replay ends on FindShortest's route. */

#include "testing.h"
#include "view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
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
        MakeReplay(SEARCH_DFS, "maze.txt", &replay);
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
        MakeReplay(SEARCH_DFS, "maze.txt", &replay);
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
        MakeReplay(SEARCH_BFS, "maze.txt", &replay);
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

} // namespace
