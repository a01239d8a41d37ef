/* bfs.cpp -- breadth-first searches over the free cells of a grid: the
 * distances from one cell, and the shortest route from the start to a stop.
 *
 * A search may use the whole 128 by 128 grid, row 0 and column 0 too (the
 * solver's search never enters those). It starts from one cell, whatever
 * that cell holds, and moves left, up, right and down into cells holding
 * " ". A stop is a free cell beside a "<", other than the start: the cell
 * where a route ends, the finish itself is never entered. */

#include "grid.h"

#include <vector>

/* Reset bfs for a search from first. */
static void Begin(t_bfs *bfs, t_pos first)
{
    bfs->dist.assign(CELLS, -1);
    bfs->from.resize(CELLS); /* read only where dist is set */
    bfs->order.clear();
    bfs->order.reserve(CELLS);
    bfs->found = false;
    bfs->stop = first;
    bfs->dist[IndexOf(first)] = 0;
    bfs->from[IndexOf(first)] = static_cast<std::uint32_t>(IndexOf(first));
}

/* Search from first; with stops, end at the first stop queued and return
 * true. Returns false when the queue runs out. The queue is order itself:
 * cells leave it in the order they came, so what lies before its head has
 * left, and a search that ends early cuts the rest off. */
static bool Search(const t_grid &grid, t_pos first, bool stops, t_bfs *bfs)
{
    Begin(bfs, first);
    std::vector<t_pos> &queue = bfs->order;
    queue.push_back(first);
    for (std::size_t head = 0; head < queue.size(); head++) {
        const t_pos p = queue[head];
        const std::int32_t d = bfs->dist[IndexOf(p)];
        t_pos next[4];
        GetNeighbours(p, next);
        for (const t_pos &q : next) {
            if (CellOf(grid, q) != CH_FREE)
                continue;
            const std::size_t i = IndexOf(q);
            if (bfs->dist[i] >= 0)
                continue;
            bfs->dist[i] = d + 1;
            bfs->from[i] = static_cast<std::uint32_t>(IndexOf(p));
            /* PosOf(i), not q: with q, GCC keeps q's halves alive in registers and
             * copies them for every neighbour looked at, three more instructions each. */
            if (stops && isBesideFinish(grid, PosOf(i))) {
                bfs->found = true;
                bfs->stop = q;
                queue.resize(head + 1); /* the cells queued after p have not left */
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
