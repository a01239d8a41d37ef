/* fuzz_view.cpp -- libFuzzer harness for labirint-view's reader, checker
 * and drawing.
 *
 * Each input is a maze file and a route file, split at the first line that
 * holds only "=": the maze is everything before that line, the route
 * everything after it (without a "=" line, the whole input is the maze and
 * the route is empty). The maze is loaded by the solver's loader, the route
 * read, checked and drawn, and then:
 *   - the verdict must agree with a walk of this harness's own over the
 *     same rules: valid exactly when every line is "row column", every cell
 *     free, in the grid, not the start and seen once, the chain runs from
 *     the start through the lines bottom up, and a stop off the path lies
 *     beside a "<" (or the route is empty and the start is beside one);
 *   - a valid route is no shorter than the shortest, which then exists;
 *   - the fault's line lies in the file;
 *   - reading, checking and drawing leave the grid as loaded;
 *   - the maze's figures hold together: every free cell is reachable or
 *     not, the breadth-first and A* routes are the verdict's shortest and
 *     valid routes themselves, and neither takes more nodes than the
 *     start's part of the maze holds;
 *   - the replay of the search (CheckReplay): the recorder ends within the
 *     bound of the search, no pass changes more than two cells or moves
 *     more than one cell, the grid of its last pass is the grid that the
 *     solver's own loop leaves, run again, with the same current cell and a
 *     trail as deep as the last record says; the breadth-first replay ends
 *     on FindShortest's route;
 *   - a search to the end from the start tells what FindShortest finds (the
 *     stop, the route, the cells it takes) and every figure --stats counts
 *     but the solver's (ShortestFromSearch, MeasureSearched).
 * Any broken rule aborts, which libFuzzer reports as a finding. */

#include "view.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{

[[noreturn]] void Fail(const char *what)
{
    (void)std::fprintf(stderr, "labirint-view fuzz: %s\n", what);
    std::abort();
}

char Cell(std::uint64_t x, std::uint64_t y)
{
    return (x < MAX && y < MAX) ? field[y][x] : '\0';
}

bool Beside(std::uint64_t ax, std::uint64_t ay, std::uint64_t bx, std::uint64_t by)
{
    const std::uint64_t dx = ax > bx ? ax - bx : bx - ax;
    const std::uint64_t dy = ay > by ? ay - by : by - ay;
    return dx + dy == 1;
}

bool BesideFinish(std::uint64_t x, std::uint64_t y)
{
    return (x > 0 && Cell(x - 1, y) == CH_FINISH) || (y > 0 && Cell(x, y - 1) == CH_FINISH) ||
           Cell(x + 1, y) == CH_FINISH || Cell(x, y + 1) == CH_FINISH;
}

/* One number of a route line: digits, no leading zero, below 2^32. */
bool Number(const std::string &s, std::uint64_t *n)
{
    if (s.empty() || s.size() > 10 || (s[0] == '0' && s.size() > 1))
        return false;
    *n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
        *n = *n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return *n <= 0xFFFFFFFFu;
}

/* Whether route is valid by the rules, walked the simple way. */
bool Valid(const std::string &route, std::size_t *lines)
{
    std::vector<std::string> text;
    std::size_t begin = 0;
    while (begin < route.size()) {
        std::size_t end = route.find('\n', begin);
        const bool lf = end != std::string::npos;
        if (!lf)
            end = route.size();
        std::string line = route.substr(begin, end - begin);
        if (lf && !line.empty() && line.back() == '\r')
            line.pop_back();
        text.push_back(line);
        begin = end + 1;
    }
    *lines = text.size();

    std::vector<std::uint64_t> xs;
    std::vector<std::uint64_t> ys;
    for (const std::string &line : text) {
        const std::size_t space = line.find(' ');
        std::uint64_t y = 0;
        std::uint64_t x = 0;
        if (space == std::string::npos || !Number(line.substr(0, space), &y) ||
            !Number(line.substr(space + 1), &x))
            return false;
        xs.push_back(x);
        ys.push_back(y);
    }

    /* Walk the path from the start: the last line first. */
    std::uint64_t px = current.x;
    std::uint64_t py = current.y;
    static bool on[MAX][MAX];
    std::memset(on, 0, sizeof on);
    on[py][px] = true;
    for (std::size_t i = xs.size(); i-- > 0;) {
        const std::uint64_t x = xs[i];
        const std::uint64_t y = ys[i];
        if (Cell(x, y) != CH_FREE || on[y][x] || !Beside(px, py, x, y))
            return false;
        on[y][x] = true;
        px = x;
        py = y;
    }
    if (xs.empty() && BesideFinish(px, py))
        return true;
    const std::int64_t step[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto &d : step) {
        const std::uint64_t x = px + static_cast<std::uint64_t>(d[0]);
        const std::uint64_t y = py + static_cast<std::uint64_t>(d[1]);
        if (Cell(x, y) == CH_FREE && !on[y][x] && BesideFinish(x, y))
            return true;
    }
    return false;
}

/* Check the figures of the loaded maze against what holds in every maze. */
void CheckFigures(long shortest)
{
    t_figures f;
    MeasureMaze(field, current, border.x, &f);
    if (f.reachable + f.unreachable != f.free || f.loops < 0)
        Fail("the maze's counts do not add up");
    if (f.shortest != shortest || f.bfs.route != shortest || f.astar.route != shortest)
        Fail("a breadth-first or A* route that is not the shortest");
    /* Both stop as the stop is queued, and A* aims at the nearest "<",
     * reachable or not, so it may take more nodes than the breadth-first
     * search; neither takes more than the start's part of the maze holds. */
    const long part = f.reachable + (CellOf(field, current) == CH_FREE ? 0 : 1);
    if (f.astar.explored > part || f.bfs.explored > part)
        Fail("a search took more nodes than the start's part holds");
    for (const t_method_row &row : SEARCH_TABLE) {
        const t_search &s = f.*row.figures;
        if (s.route < 0)
            continue; /* none found, or the solver's search, which MeasureMaze leaves out */
        std::size_t lines = 0;
        if (!Valid(RouteText(s.cells), &lines) || static_cast<long>(lines) != s.route)
            Fail("a search's route is not a valid route");
    }
}

/* The number of nodes on the solver's trail. */
std::size_t TrailLength()
{
    std::size_t n = 0;
    for (const t_item *node = back; node != nullptr; node = node->next)
        n++;
    return n;
}

/* Record the search of the maze in text and hold it against the solver's
 * own loop, run again on the same maze. */
void CheckReplay(const std::string &text)
{
    Reset();
    std::istringstream in(text);
    if (LoadFrom(in) != 0)
        Fail("the maze loaded once but not twice");
    static t_loaded maze; /* 16 KiB of grid: not on the stack */
    CopyLoaded(&maze);
    t_replay replay;
    MakeReplay(maze, SEARCH_DFS, "maze", &replay);
    if (replay.last > 2 * CELLS + 1)
        Fail("the replay is longer than the search can be");
    t_pos at = replay.start;
    std::uint32_t depth = 0;
    for (const t_pass &pass : replay.record.passes) {
        if (pass.changed > 2)
            Fail("a pass changed more than two cells");
        for (std::uint8_t c = 0; c < pass.changed; c++)
            if (pass.mark[c] != CH_STEP && pass.mark[c] != CH_BLOCK)
                Fail("a pass wrote neither * nor #");
        const std::uint32_t moved =
            (at.x > pass.current.x ? at.x - pass.current.x : pass.current.x - at.x) +
            (at.y > pass.current.y ? at.y - pass.current.y : pass.current.y - at.y);
        if (moved > 1 || pass.depth > depth + 1 || pass.depth + 1 < depth)
            Fail("a pass moved more than one cell or changed the trail by more than one");
        at = pass.current;
        depth = pass.depth;
    }
    t_frame last;
    MakeFrame(replay, SIZE_MAX, &last);
    const std::string shown = DrawReplayText(replay, replay.last);
    const std::string svg = WriteSvg(DrawReplay(replay, DefaultPace(replay)));
    if (shown.empty() || svg.empty())
        Fail("no replay drawn");

    /* The solver's own loop, on the maze loaded again. */
    Reset();
    std::istringstream again(text);
    (void)LoadFrom(again);
    const t_run run = RunSolver(2 * CELLS + 1);
    if (run.status == -2)
        Fail("the solver's loop ran past its bound");
    if (run.passes != replay.last || (run.status == 0) != replay.found)
        Fail("the replay's passes are not the solver's");
    if (std::memcmp(last.cells.data(), field, CELLS) != 0)
        Fail("the replay's last grid is not the solver's");
    if (!isSame(last.current, current) || last.depth != TrailLength())
        Fail("the replay's last cell or depth is not the solver's");

    t_replay bfs;
    MakeReplay(maze, SEARCH_BFS, "maze", &bfs);
    t_bfs shortest;
    const long length = FindShortest(maze.grid, maze.start, &shortest);
    if (bfs.found != (length >= 0) || (bfs.found && bfs.length != length))
        Fail("the breadth-first replay's route is not the shortest");
    if (WriteSvg(DrawReplay(bfs, DefaultPace(bfs), true)).empty())
        Fail("no breadth-first replay drawn");

    /* A* and the wall follower: as many steps as --stats counts, ending on its route. */
    t_figures f;
    MeasureMaze(maze.grid, maze.start, maze.border.x, &f);

    t_bfs reach;
    FindDistances(maze.grid, maze.start, &reach);
    std::size_t taken = 0;
    if (ShortestFromSearch(maze.grid, &reach, &taken) != length || taken != shortest.order.size() ||
        reach.found != shortest.found || !isSame(reach.stop, shortest.stop) ||
        RouteText(ShortestRoute(reach)) != RouteText(ShortestRoute(shortest)))
        Fail("a search to the end does not tell what FindShortest finds");
    t_figures read;
    MeasureSearched(maze.grid, maze.start, maze.border.x, &reach, &read);
    if (DrawJson(read) != DrawJson(f))
        Fail("the figures from a search to the end are not the maze's");

    for (int m = 0; m < SEARCHES; m++) {
        if (SEARCH_TABLE[m].run == nullptr)
            continue; /* the solver's own and the breadth-first one, replayed their own ways */
        t_replay watched;
        MakeReplay(maze, static_cast<t_method>(m), "maze", &watched);
        const t_search &s = f.*SEARCH_TABLE[m].figures;
        if (watched.last != static_cast<std::size_t>(s.explored) ||
            watched.found != (s.route >= 0) || (watched.found && watched.length != s.route))
            Fail("a replay's steps or route are not what --stats counts");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::string maze = input;
    std::string route;
    const std::size_t sep = input.find("\n=\n");
    if (sep != std::string::npos) {
        maze = input.substr(0, sep + 1);
        route = input.substr(sep + 3);
    }

    Reset();
    std::istringstream in(maze);
    if (LoadFrom(in) != 0)
        return 0;
    static t_loaded loaded; /* 16 KiB of grid: not on the stack */
    CopyLoaded(&loaded);

    t_check check;
    ReadRoute(route, &check);
    CheckRoute(loaded, &check);
    const t_picture picture = DrawCheck(loaded, check);
    const std::string text = DrawText(loaded, check, picture);
    const std::string svg = WriteSvg(picture);
    if (std::memcmp(loaded.grid, field, sizeof field) != 0)
        Fail("the grid changed");
    if (text.empty() || svg.empty())
        Fail("nothing drawn");

    std::size_t lines = 0;
    const bool valid = Valid(route, &lines);
    if (check.lines != lines)
        Fail("wrong number of lines");
    if (valid != (check.fault == F_NONE))
        Fail(valid ? "called a valid route invalid" : "called an invalid route valid");
    if (check.line > check.lines)
        Fail("fault on a line past the end");
    if (valid && (check.shortest < 0 || static_cast<std::size_t>(check.shortest) > lines))
        Fail("a valid route shorter than the shortest");
    CheckFigures(check.shortest);
    CheckReplay(maze);
    return 0;
}
