/* cells.cpp -- the cells of a grid: naming one as a route line does, a
 * route's path, and the rectangle a maze takes. Reading a cell, its
 * neighbours and the tests of two cells are inline in grid.h, as the
 * searches call them for every cell they look at. */

#include "grid.h"

#include <algorithm>
#include <cstring>

std::string NameOf(t_pos p)
{
    return std::to_string(p.y) + " " + std::to_string(p.x);
}

std::string RouteText(const std::vector<t_pos> &cells)
{
    std::string text;
    for (const t_pos &p : cells)
        text += NameOf(p) + "\n";
    return text;
}

/* A start beside the finish is its own stop: the path is then the start alone. */
std::vector<t_pos> RoutePath(t_pos start, const std::vector<t_pos> &lines, t_pos stop)
{
    std::vector<t_pos> path;
    path.reserve(lines.size() + 2);
    path.push_back(start);
    path.insert(path.end(), lines.rbegin(), lines.rend());
    if (!lines.empty() || !isSame(stop, start))
        path.push_back(stop);
    return path;
}

/* Return how many of the n bytes at cells are c. A maze holds few ends, so
 * memchr, which skips the rest many bytes at a time, finds each in turn: a
 * check of a route counts them, and its cost is watched. */
static std::uint32_t CountByte(const char *cells, std::size_t n, char c)
{
    std::uint32_t count = 0;
    const char *const end = cells + n;
    for (const void *p = std::memchr(cells, c, n); p != nullptr; count++) {
        const char *next = static_cast<const char *>(p) + 1;
        p = std::memchr(next, c, static_cast<std::size_t>(end - next));
    }
    return count;
}

void CountEnds(const t_grid &grid, std::uint32_t *starts, std::uint32_t *finishes)
{
    *starts = CountByte(&grid[0][0], CELLS, CH_START);
    *finishes = CountByte(&grid[0][0], CELLS, CH_FINISH);
}

std::uint32_t CountRows(const t_grid &grid)
{
    static const char NUL_ROW[MAX] = {};
    std::uint32_t y = MAX; /* from the bottom: a full grid stops at once */
    while (y > 0 && std::memcmp(grid[y - 1], NUL_ROW, MAX) == 0)
        y--;
    return y;
}

/* The picture of a maze is this rectangle. A NUL inside it is drawn; a row
 * of NULs below it, or NULs past the width, cannot be told from cells the
 * file never had, and are not. */
void MeasureExtent(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, std::uint32_t *width,
                   std::uint32_t *rows)
{
    *width = std::min(loadedWidth, MAX);
    *rows = CountRows(grid);
    for (std::uint32_t y = 0; y < *rows; y++) {
        std::uint32_t x = MAX; /* from the right, 8 NULs at a time: a full row stops at once */
        for (std::uint64_t word = 0; x >= 8; x -= 8) {
            std::memcpy(&word, &grid[y][x - 8], 8);
            if (word != 0)
                break;
        }
        while (x > 0 && grid[y][x - 1] == '\0')
            x--;
        *width = std::max(*width, x);
    }
    if (start.x < MAX && start.y < MAX) {
        *width = std::max(*width, start.x + 1);
        *rows = std::max(*rows, start.y + 1);
    }
}
