/* bfs.cpp -- breadth-first searches over the free cells of a grid.
 *
 * A search may use the whole 128 by 128 grid, row 0 and column 0 too (the
 * solver's search never enters those). It starts from one cell, whatever
 * that cell holds, and moves left, up, right and down into cells holding
 * " ". A stop is a free cell beside a "<", other than the start: the cell
 * where a route ends, the finish itself is never entered. */

#include "grid.h"

#include <deque>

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

void GetNeighbours(t_pos p, t_pos out[4])
{
    for (int i = 0; i < 4; i++)
        out[i] = p;
    out[0].x--;
    out[1].y--;
    out[2].x++;
    out[3].y++;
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

/* Reset bfs for a search from first. */
static void Begin(t_bfs *bfs, t_pos first)
{
    bfs->dist.assign(CELLS, -1);
    bfs->from.assign(CELLS, 0);
    bfs->order.clear();
    bfs->found = false;
    bfs->stop = first;
    bfs->dist[IndexOf(first)] = 0;
    bfs->from[IndexOf(first)] = static_cast<std::uint32_t>(IndexOf(first));
}

/* Search from first; with stops, end at the first stop queued and return
 * true. Returns false when the queue runs out. */
static bool Search(const t_grid &grid, t_pos first, bool stops, t_bfs *bfs)
{
    Begin(bfs, first);
    std::deque<t_pos> queue{first};
    while (!queue.empty()) {
        const t_pos p = queue.front();
        queue.pop_front();
        bfs->order.push_back(p);
        const std::int32_t d = bfs->dist[IndexOf(p)];
        t_pos next[4];
        GetNeighbours(p, next);
        for (const t_pos &q : next) {
            if (CellOf(grid, q) != CH_FREE || bfs->dist[IndexOf(q)] >= 0)
                continue;
            bfs->dist[IndexOf(q)] = d + 1;
            bfs->from[IndexOf(q)] = static_cast<std::uint32_t>(IndexOf(p));
            if (stops && isBesideFinish(grid, q)) {
                bfs->found = true;
                bfs->stop = q;
                return true;
            }
            queue.push_back(q);
        }
    }
    return false;
}

void FindDistances(const t_grid &grid, t_pos first, t_bfs *bfs)
{
    Search(grid, first, false, bfs);
}

long FindShortest(const t_grid &grid, t_pos start, t_bfs *bfs)
{
    if (isBesideFinish(grid, start)) {
        Begin(bfs, start);
        bfs->found = true;
        return 0;
    }
    if (!Search(grid, start, true, bfs))
        return -1;
    return bfs->dist[IndexOf(bfs->stop)] - 1; /* the cells between start and stop */
}

std::vector<t_pos> RouteTo(const t_bfs &bfs, t_pos to)
{
    std::vector<t_pos> route;
    std::size_t i = IndexOf(to);
    while (bfs.dist[i] > 0) {
        route.push_back(PosOf(i));
        i = bfs.from[i];
    }
    return route;
}

std::vector<t_pos> ShortestRoute(const t_bfs &bfs)
{
    if (!bfs.found || bfs.dist[IndexOf(bfs.stop)] <= 0)
        return {};
    return RouteTo(bfs, PosOf(bfs.from[IndexOf(bfs.stop)]));
}
