/* cells.cpp -- the cells of a grid: reading one, naming one as a route
 * line does, their neighbours, and the rectangle a maze takes.
 *
 * A position is two unsigned numbers, so a step left of column 0 or above
 * row 0 wraps to a huge value: CellOf reads every such cell as NUL. */

#include "grid.h"

#include <algorithm>

bool isSame(t_pos a, t_pos b)
{
    return a.x == b.x && a.y == b.y;
}

bool isBeside(t_pos a, t_pos b)
{
    const std::uint32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const std::uint32_t dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dx + dy == 1;
}

char CellOf(const t_grid &grid, t_pos p)
{
    return (p.x < MAX && p.y < MAX) ? grid[p.y][p.x] : '\0';
}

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

void GetNeighbours(t_pos p, t_pos out[4])
{
    for (int i = 0; i < 4; i++)
        out[i] = p;
    out[0].x--;
    out[1].y--;
    out[2].x++;
    out[3].y++;
}

void CountEnds(const t_grid &grid, std::uint32_t *starts, std::uint32_t *finishes)
{
    const char *cells = &grid[0][0];
    *starts = static_cast<std::uint32_t>(std::count(cells, cells + CELLS, CH_START));
    *finishes = static_cast<std::uint32_t>(std::count(cells, cells + CELLS, CH_FINISH));
}

bool isBesideFinish(const t_grid &grid, t_pos p)
{
    t_pos next[4];
    GetNeighbours(p, next);
    for (const t_pos &q : next)
        if (CellOf(grid, q) == CH_FINISH)
            return true;
    return false;
}

/* The picture of a maze is this rectangle. A NUL inside it is drawn; a row
 * of NULs below it, or NULs past the width, cannot be told from cells the
 * file never had, and are not. */
void MeasureExtent(const t_grid &grid, t_pos start, std::uint32_t least, std::uint32_t *width,
                   std::uint32_t *rows)
{
    *width = std::min(least, MAX);
    *rows = 0;
    for (std::uint32_t y = 0; y < MAX; y++) {
        std::uint32_t x = MAX; /* from the right: a full row stops at once */
        while (x > 0 && grid[y][x - 1] == '\0')
            x--;
        if (x > 0) {
            *width = std::max(*width, x);
            *rows = y + 1;
        }
    }
    if (start.x < MAX && start.y < MAX) {
        *width = std::max(*width, start.x + 1);
        *rows = std::max(*rows, start.y + 1);
    }
}
