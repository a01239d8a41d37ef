/* fuzz_labirint.cpp -- libFuzzer harness for the maze solver.
 *
 * Each input is a maze file. It is loaded from memory, solved by the same
 * loop as the driver's and saved to memory, and then checked:
 *   - the load fails exactly when a line or a row does not fit the grid,
 *     and otherwise stores every line as it is;
 *   - the loop ends within a bound proportional to the grid;
 *   - a route is found exactly when one is reachable under the search's
 *     move rules (a breadth-first search over the picture says which);
 *   - a found route runs from the start to a cell beside the finish through
 *     free cells of the picture, each a neighbour of the one before, with no
 *     cell twice.
 * Any broken rule aborts, which libFuzzer reports as a finding. */

#include "grid.h"
#include "labirint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace
{

char picture[MAX][MAX]; /* the grid as loaded, before the search marks it */

/* Report a broken rule and abort. */
[[noreturn]] void Fail(const char *what)
{
    (void)std::fprintf(stderr, "labirint fuzz: %s\n", what);
    std::abort();
}

/* The cell at (x, y) of a grid, NUL outside it. */
char At(const char (&grid)[MAX][MAX], std::uint32_t x, std::uint32_t y)
{
    return (x < MAX && y < MAX) ? grid[y][x] : '\0';
}

bool BesideFinish(const char (&grid)[MAX][MAX], std::uint32_t x, std::uint32_t y)
{
    return At(grid, x - 1, y) == CH_FINISH || At(grid, x, y - 1) == CH_FINISH ||
           At(grid, x + 1, y) == CH_FINISH || At(grid, x, y + 1) == CH_FINISH;
}

bool Neighbours(t_pos a, t_pos b)
{
    const std::uint32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const std::uint32_t dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dx + dy == 1;
}

/* Split text into lines as the loader does: at each line feed, less the CR
 * of a CR LF end. A final line feed leaves one more, empty, line. */
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            lines.push_back(text.substr(begin));
            return lines;
        }
        std::size_t len = end - begin;
        if (len > 0 && text[end - 1] == '\r')
            len--;
        lines.push_back(text.substr(begin, len));
        begin = end + 1;
    }
}

/* Check what LoadFrom made of text: it must refuse it exactly when a line
 * is longer than MAX or a non-empty line lies past row MAX - 1, and
 * otherwise store each line as it is, with border and current to match. */
void CheckLoad(const std::string &text, int loaded)
{
    const std::vector<std::string> lines = Lines(text);
    bool fits = true;
    for (std::size_t row = 0; row < lines.size(); row++)
        if (lines[row].size() > MAX || (!lines[row].empty() && row >= MAX))
            fits = false;
    if ((loaded == 0) != fits)
        Fail(fits ? "refused a maze that fits" : "loaded a maze larger than the grid");
    if (!fits)
        return;

    t_pos wantBorder;
    t_pos wantStart;
    for (std::uint32_t row = 0; row < MAX; row++) {
        std::string want(MAX, '\0');
        if (row < lines.size() && !lines[row].empty()) {
            want.replace(0, lines[row].size(), lines[row]);
            wantBorder.x = static_cast<std::uint32_t>(lines[row].size());
            const std::size_t at = lines[row].rfind(CH_START);
            if (at != std::string::npos) {
                wantStart.x = static_cast<std::uint32_t>(at);
                wantStart.y = row;
            }
        }
        if (std::memcmp(field[row], want.data(), MAX) != 0)
            Fail("a row was not stored as it is");
    }
    /* Blank rows past the grid are counted only up to MAX. */
    wantBorder.y = static_cast<std::uint32_t>(std::min<std::size_t>(lines.size() - 1, MAX));
    if (border.x != wantBorder.x || border.y != wantBorder.y)
        Fail("border does not match the picture");
    if (current.x != wantStart.x || current.y != wantStart.y)
        Fail("current is not the last start");
}

/* Whether a cell beside the finish can be reached from start by the moves
 * that Step makes: into a free cell, left only to column 1 or more, up only
 * to row 1 or more, right only from a column less than border.x, down only
 * from a row less than border.y. The start cell is marked by the first step,
 * so it counts as not free and, if it was the finish, as no finish. */
bool RouteExists(t_pos start, t_pos bound)
{
    static char grid[MAX][MAX];
    std::memcpy(grid, picture, sizeof grid);
    grid[start.y][start.x] = CH_STEP;
    static bool seen[MAX][MAX];
    std::memset(seen, 0, sizeof seen);

    std::deque<t_pos> queue{start};
    seen[start.y][start.x] = true;
    while (!queue.empty()) {
        const t_pos p = queue.front();
        queue.pop_front();
        if (BesideFinish(grid, p.x, p.y))
            return true;
        t_pos next[4] = {p, p, p, p};
        const bool may[4] = {p.x > 1, p.y > 1, p.x < bound.x, p.y < bound.y};
        next[0].x--;
        next[1].y--;
        next[2].x++;
        next[3].y++;
        for (int i = 0; i < 4; i++) {
            const t_pos q = next[i];
            if (may[i] && At(grid, q.x, q.y) == CH_FREE && !seen[q.y][q.x]) {
                seen[q.y][q.x] = true;
                queue.push_back(q);
            }
        }
    }
    return false;
}

/* Check the route that SaveTo wrote, top of the trail first. */
void CheckRoute(const std::string &route, t_pos start, t_pos end)
{
    std::vector<t_pos> cells;
    std::istringstream in(route);
    unsigned long y = 0;
    unsigned long x = 0;
    while (in >> y >> x) {
        if (y >= MAX || x >= MAX)
            Fail("route cell outside the grid");
        t_pos p;
        p.x = static_cast<std::uint32_t>(x);
        p.y = static_cast<std::uint32_t>(y);
        cells.push_back(p);
    }
    if (!in.eof())
        Fail("route file is not lines of two numbers");

    /* Walk from the start: the file lists the route backwards. */
    static bool used[MAX][MAX];
    std::memset(used, 0, sizeof used);
    used[start.y][start.x] = true;
    t_pos prev = start;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (picture[it->y][it->x] != CH_FREE)
            Fail("route goes through a cell that was not free");
        if (!Neighbours(prev, *it))
            Fail("route cell is not beside the one before it");
        if (used[it->y][it->x])
            Fail("route visits a cell twice");
        used[it->y][it->x] = true;
        prev = *it;
    }
    if (end.x != start.x || end.y != start.y) {
        if (!Neighbours(prev, end))
            Fail("search ended on a cell not beside the route's last");
        if (used[end.y][end.x])
            Fail("search ended on a cell of the route");
    }
    if (!BesideFinish(field, end.x, end.y))
        Fail("search ended on a cell not beside the finish");
}

/* Load text again in pieces cut at two places that the input picks, keeping its rows: the
 * result, grid, border and start must be LoadFrom's (loaded, with wantGrid, wantBorder and
 * wantStart), and the rows kept must be text up to the end of its last non-empty line, the
 * rest blank lines only. */
void CheckPieces(const std::string &text, int loaded, t_pos wantBorder, t_pos wantStart)
{
    static char wantGrid[MAX][MAX];
    std::memcpy(wantGrid, field, sizeof wantGrid);
    const std::size_t n = text.size();
    const std::size_t a = n == 0 ? 0 : static_cast<unsigned char>(text[0]) * 7919 % (n + 1);
    const std::size_t b = a + (n - a) / 2;
    Reset();
    t_pieces pieces;
    pieces.keep = true;
    StartPieces(&pieces);
    int got = LoadPiece(&pieces, text.data(), a);
    if (got == 0)
        got = LoadPiece(&pieces, text.data() + a, b - a);
    if (got == 0)
        got = LoadPiece(&pieces, text.data() + b, n - b);
    if (got == 0)
        got = EndPieces(&pieces);
    if (got != loaded)
        Fail("the load in pieces and LoadFrom disagree");
    if (loaded != 0)
        return;
    if (std::memcmp(field, wantGrid, sizeof wantGrid) != 0 || !isSame(border, wantBorder) ||
        !isSame(current, wantStart))
        Fail("the load in pieces stored another maze");
    if (text.compare(0, pieces.rows.size(), pieces.rows) != 0)
        Fail("the rows kept are not the text's");
    for (const std::string &line : Lines(text.substr(pieces.rows.size())))
        if (!line.empty())
            Fail("a non-empty line was left out of the rows kept");
    Reset();
    std::istringstream rows(pieces.rows);
    if (LoadFrom(rows) != 0 || std::memcmp(field, wantGrid, sizeof wantGrid) != 0 ||
        border.x != wantBorder.x || !isSame(current, wantStart))
        Fail("the rows kept load another maze");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    Reset();
    std::istringstream in(text);
    const int loaded = LoadFrom(in);
    CheckLoad(text, loaded);
    CheckPieces(text, loaded, border, current);
    if (loaded != 0)
        return 0;
    Reset();
    std::istringstream again(text);
    (void)LoadFrom(again);
    std::memcpy(picture, field, sizeof picture);
    const t_pos start = current;
    const t_pos bound = border;

    /* The driver's loop, with the bound a hang would break: every pass
     * enters a free cell or walls one off. */
    const t_run run = RunSolver(2 * CELLS + 2);
    if (run.status == -2)
        Fail("search did not end");
    const bool found = run.status == 0;

    if (found != RouteExists(start, bound))
        Fail(found ? "found a route that the move rules do not allow"
                   : "missed a route that the move rules allow");
    if (!found)
        return 0;

    std::ostringstream out;
    if (SaveTo(out) != 0)
        Fail("SaveTo failed on a string stream");
    CheckRoute(out.str(), start, current);
    return 0;
}
