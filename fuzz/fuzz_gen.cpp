/* fuzz_gen.cpp -- libFuzzer harness for labirint-gen's option values and
 * generator.
 *
 * Each input is five lines, the values of --algorithm, --size, --seed,
 * --braid and --ends (an empty line: not given), read by ReadMazeOptions,
 * the one reader of the driver and the web page. A value refused is
 * refused alone too, by a message that quotes it (no control byte raw);
 * the values taken are in range and read back the same from the options
 * MazeArgs writes, and the maze they name is made and checked:
 *   - its picture: width by height, LF after every row, only "#", " ",
 *     ">" and "<", one start and one finish, walls all round (but for a
 *     finish there) and on every post;
 *   - its open characters are joined, and form a tree unless braided;
 *   - braided by 100, no cell is left with one open side but a finish in
 *     the outer wall;
 *   - the solver finds a route, which labirint-view calls valid; the
 *     solution is valid and shortest, and in a perfect maze it is the
 *     solver's own route;
 *   - the same values make the same bytes again, and the search from the
 *     start that Generate leaves when asked is the one FindDistances makes
 *     over the maze.
 * Any broken rule aborts, which libFuzzer reports as a finding. */

#include "gen.h"
#include "text.h"
#include "view.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace
{

[[noreturn]] void Fail(const char *what)
{
    (void)std::fprintf(stderr, "labirint-gen fuzz: %s\n", what);
    std::abort();
}

void Require(bool ok, const char *what)
{
    if (!ok)
        Fail(what);
}

/* The input's first five lines; missing ones are empty. */
std::vector<std::string> Fields(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> fields(5);
    std::size_t k = 0;
    for (std::size_t i = 0; i < size && k < fields.size(); i++) {
        if (data[i] == '\n')
            k++;
        else
            fields[k] += static_cast<char>(data[i]);
    }
    return fields;
}

/* Read the values as the programs do; false when one is refused, which must be refused alone
 * too, by the same message, which quotes it. */
bool ReadValues(const std::vector<std::string> &f, t_options *o)
{
    const std::string *values[MAZE_OPTIONS];
    for (std::size_t i = 0; i < MAZE_OPTIONS; i++)
        values[i] = f[i].empty() ? nullptr : &f[i];
    t_refusal refusal;
    if (ReadMazeOptions(values, o, &refusal)) {
        Require(o->width >= MIN_SIDE && o->width <= MAX && o->height >= MIN_SIDE &&
                    o->height <= MAX && o->braid <= 100,
                "the values taken are in range");
        /* The options written back read as the same options. */
        std::istringstream args(MazeArgs(*o));
        std::string name;
        std::string back[MAZE_OPTIONS];
        const std::string *given[MAZE_OPTIONS];
        for (std::size_t i = 0; i < MAZE_OPTIONS && args >> name >> back[i]; i++)
            given[i] = name == std::string("--") + MAZE_OPTION_NAMES[i] ? &back[i] : nullptr;
        t_options read;
        Require(ReadMazeOptions(given, &read, &refusal) && read.algorithm == o->algorithm &&
                    read.width == o->width && read.height == o->height && read.seed == o->seed &&
                    read.braid == o->braid && read.ends == o->ends,
                "the options written back make the same maze");
        return true;
    }
    Require(refusal.option < MAZE_OPTIONS && values[refusal.option] != nullptr,
            "a value given is refused");
    const std::string &refused = *values[refusal.option];
    Require(refusal.message.find(QuoteName(refused)) != std::string::npos,
            "the message quotes the value");
    for (const char c : refusal.message)
        Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                "no control byte of the value in the message");
    const std::string *alone[MAZE_OPTIONS] = {};
    alone[refusal.option] = &refused;
    t_options fresh;
    t_refusal again;
    Require(!ReadMazeOptions(alone, &fresh, &again) && again.option == refusal.option &&
                again.message == refusal.message,
            "a value refused is refused alone");
    return false;
}

char At(const t_maze &m, std::uint32_t x, std::uint32_t y)
{
    return (x < m.width && y < m.height) ? m.grid[y][x] : CH_BLOCK;
}

int OpenSides(const t_maze &m, std::uint32_t x, std::uint32_t y)
{
    return (At(m, x - 1, y) != CH_BLOCK ? 1 : 0) + (At(m, x, y - 1) != CH_BLOCK ? 1 : 0) +
           (At(m, x + 1, y) != CH_BLOCK ? 1 : 0) + (At(m, x, y + 1) != CH_BLOCK ? 1 : 0);
}

/* Check the picture and its text; returns the number of open characters
 * and, in *edges, of pairs of them side by side. */
std::size_t CheckPicture(const t_maze &m, const std::string &text, std::size_t *edges)
{
    Require(text.size() == std::size_t{m.width + 1} * m.height, "text size");
    std::size_t nodes = 0;
    int starts = 0;
    int finishes = 0;
    *edges = 0;
    for (std::uint32_t y = 0; y < m.height; y++) {
        Require(text[std::size_t{y} * (m.width + 1) + m.width] == '\n', "LF after a row");
        for (std::uint32_t x = 0; x < m.width; x++) {
            const char c = m.grid[y][x];
            Require(text[std::size_t{y} * (m.width + 1) + x] == c, "text is the grid");
            Require(c == CH_BLOCK || c == CH_FREE || c == CH_START || c == CH_FINISH, "character");
            starts += c == CH_START ? 1 : 0;
            finishes += c == CH_FINISH ? 1 : 0;
            const bool edge = x == 0 || y == 0 || x + 1 == m.width || y + 1 == m.height;
            if ((edge && c != CH_FINISH) || (x % 2 == 0 && y % 2 == 0))
                Require(c == CH_BLOCK, "wall all round and on every post");
            if (c != CH_BLOCK) {
                nodes++;
                *edges += (At(m, x + 1, y) != CH_BLOCK ? 1u : 0u) +
                          (At(m, x, y + 1) != CH_BLOCK ? 1u : 0u);
            }
        }
    }
    Require(starts == 1 && finishes == 1, "one start and one finish");
    Require(m.grid[m.start.y][m.start.x] == CH_START, "start where the maze says");
    Require(m.grid[m.finish.y][m.finish.x] == CH_FINISH, "finish where the maze says");
    return nodes;
}

/* How many open characters a search from the start reaches. */
std::size_t CountReached(const t_maze &m)
{
    std::vector<bool> seen(CELLS, false);
    std::deque<t_pos> queue{m.start};
    seen[IndexOf(m.start)] = true;
    std::size_t n = 0;
    while (!queue.empty()) {
        const t_pos p = queue.front();
        queue.pop_front();
        n++;
        t_pos next[4];
        GetNeighbours(p, next);
        for (const t_pos &q : next) {
            if (At(m, q.x, q.y) != CH_BLOCK && !seen[IndexOf(q)]) {
                seen[IndexOf(q)] = true;
                queue.push_back(q);
            }
        }
    }
    return n;
}

/* Load text in the solver, run its loop; the route it writes, or "!". */
std::string SolverRoute(const std::string &text)
{
    Reset();
    std::istringstream in(text);
    Require(LoadFrom(in) == 0, "the maze loads");
    if (RunSolver(4 * CELLS).status != 0)
        return "!";
    std::ostringstream out;
    SaveTo(out);
    return out.str();
}

/* Load text, check route against it. */
t_check Check(const std::string &text, const std::string &route)
{
    Reset();
    std::istringstream in(text);
    Require(LoadFrom(in) == 0, "the maze loads");
    static t_loaded loaded; /* 16 KiB of grid: not on the stack */
    CopyLoaded(&loaded);
    t_check check;
    ReadRoute(route, &check);
    CheckRoute(loaded, &check);
    return check;
}

t_maze maze;
t_maze again;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    t_options o;
    if (!ReadValues(Fields(data, size), &o))
        return 0;
    Require(Generate(o, &maze) == 0, "values taken make a maze");
    const std::string text = MazeText(maze);
    std::size_t edges = 0;
    const std::size_t nodes = CheckPicture(maze, text, &edges);
    Require(CountReached(maze) == nodes, "every open character joined");
    if (o.braid == 0)
        Require(edges + 1 == nodes, "a tree before braiding");
    if (o.braid == 100)
        for (std::uint32_t y = 1; y + 1 < maze.height; y++)
            for (std::uint32_t x = 1; x + 1 < maze.width; x++)
                if (maze.grid[y][x] != CH_BLOCK)
                    Require(OpenSides(maze, x, y) >= 2, "no dead end left by braid 100");

    const std::string route = SolverRoute(text);
    Require(route != "!", "the solver finds a route");
    Require(Check(text, route).fault == F_NONE, "the solver's route is valid");
    const std::string solution = SolutionText(maze);
    const t_check best = Check(text, solution);
    Require(best.fault == F_NONE, "the solution is valid");
    Require(static_cast<long>(best.lines) == best.shortest, "the solution is shortest");
    if (o.braid == 0)
        Require(route == solution, "in a perfect maze the solution is the solver's route");

    static t_bfs reach;
    again.reach = &reach;
    Require(Generate(o, &again) == 0 && MazeText(again) == text, "the same values, the same maze");
    again.reach = nullptr;
    static t_bfs search;
    FindDistances(maze.grid, maze.start, &search);
    bool same = reach.order.size() == search.order.size();
    for (std::size_t k = 0; same && k < search.order.size(); k++)
        same = isSame(reach.order[k], search.order[k]);
    for (std::size_t i = 0; same && i < CELLS; i++)
        same = reach.dist[i] == search.dist[i] &&
               (search.dist[i] < 0 || reach.from[i] == search.from[i]);
    Require(same, "the search Generate leaves is the maze's from its start");
    return 0;
}
