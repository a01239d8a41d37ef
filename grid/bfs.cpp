/* bfs.cpp -- breadth-first searches over the free cells of a grid: the
 * distances from one cell, and the shortest route from the start to a stop.
 *
 * A search may use the whole 128 by 128 grid, row 0 and column 0 too (the
 * solver's search never enters those). It starts from one cell, whatever
 * that cell holds, and moves left, up, right and down into cells holding
 * " ". A stop is a free cell beside a "<", other than the start: the cell
 * where a route ends, the finish itself is never entered. */

#include "grid.h"

#include <algorithm>
#include <cstring>

/* Reset bfs for a search of grid from first: no cell reached yet. Of dist only the rectangle
 * that a search may have reached is cleared, the last one's and this one's (a search reaches
 * free cells, inside grid's extent, and first), a row at a time, so that a small maze pays for
 * its own cells only. From is left as it was: it is read only where dist says a cell was
 * reached. */
static void Begin(t_bfs *bfs, const t_grid &grid, t_pos first)
{
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    MeasureExtent(grid, first, 0, &columns, &rows);
    if (bfs->dist.size() != CELLS) {
        bfs->dist.assign(CELLS, -1);
    } else {
        const std::uint32_t clear = std::max(bfs->columns, columns);
        for (std::uint32_t y = 0; y < std::max(bfs->rows, rows); y++)
            std::fill_n(bfs->dist.data() + std::size_t{y} * MAX, clear, -1);
    }
    bfs->rows = rows;
    bfs->columns = columns;
    bfs->from.resize(CELLS);
    bfs->order.clear();
    bfs->order.reserve(CELLS); /* the queue: each cell goes on it once at the most */
    bfs->found = false;
    bfs->stop = first;
    bfs->dist[IndexOf(first)] = 0;
    bfs->from[IndexOf(first)] = static_cast<std::uint32_t>(IndexOf(first));
}

/* Search from first; with stops, end at the first stop queued and return
 * true. Returns false when the queue runs out. The queue is the order
 * itself: the cells go on its end as they are queued, and come off at
 * head; a search that ends at a stop drops those never taken off. */
/* The steps from a cell's index to its neighbours' left, up, right and down (unsigned: a step
 * back wraps, and the sum is the neighbour's index). */
static const std::size_t STEPS[4] = {std::size_t{0} - 1, std::size_t{0} - MAX, 1, MAX};

static bool Search(const t_grid &grid, t_pos first, bool stops, t_bfs *bfs)
{
    Begin(bfs, grid, first);
    std::vector<t_pos> &order = bfs->order;
    order.push_back(first);
    const char *const cells = &grid[0][0];
    for (std::size_t head = 0; head < order.size(); head++) {
        const t_pos p = order[head];
        const std::size_t at = IndexOf(p);
        const std::int32_t d = bfs->dist[at];
        /* Reach the free cell of index i beside p: true when it is a stop, which ends the
         * search. PosOf(i), not a t_pos kept: GCC would keep its halves alive in registers and
         * copy them for every neighbour looked at. */
        auto reach = [&](std::size_t i) {
            if (bfs->dist[i] >= 0)
                return false;
            bfs->dist[i] = d + 1;
            bfs->from[i] = static_cast<std::uint32_t>(at);
            if (stops && isBesideFinish(grid, PosOf(i))) {
                bfs->found = true;
                bfs->stop = PosOf(i);
                order.resize(head + 1);
                return true;
            }
            order.push_back(PosOf(i));
            return false;
        };
        if (p.x - 1 < MAX - 2 && p.y - 1 < MAX - 2) {
            /* Off the grid's edges: the four neighbours lie in it, read by index unchecked. */
            for (const std::size_t step : STEPS)
                if (cells[at + step] == CH_FREE && reach(at + step))
                    return true;
        } else {
            t_pos next[4];
            GetNeighbours(p, next);
            for (const t_pos &q : next)
                if (CellOf(grid, q) == CH_FREE && reach(IndexOf(q)))
                    return true;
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
        Begin(bfs, grid, start);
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
    route.reserve(static_cast<std::size_t>(std::max(bfs.dist[i], 0)));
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

/* Return where in bfs's order, which holds the cells by their distance, the
 * first cell at distance d that is one of cells comes; there is one. */
static std::size_t FindInLevel(const t_bfs &bfs, std::int32_t d,
                               const std::vector<std::size_t> &cells)
{
    const auto level =
        std::lower_bound(bfs.order.begin(), bfs.order.end(), d,
                         [&bfs](t_pos p, std::int32_t n) { return bfs.dist[IndexOf(p)] < n; });
    auto k = static_cast<std::size_t>(level - bfs.order.begin());
    while (std::find(cells.begin(), cells.end(), IndexOf(bfs.order[k])) == cells.end())
        k++;
    return k;
}

/* Note the cells beside finish that bfs queued (not its first cell) in stops, when they are
 * as near as nearest or nearer, which they then are. */
static void NoteStops(const t_bfs &bfs, t_pos finish, std::int32_t *nearest,
                      std::vector<std::size_t> *stops)
{
    t_pos next[4];
    GetNeighbours(finish, next);
    for (const t_pos &q : next) {
        if (q.x >= MAX || q.y >= MAX)
            continue;
        const std::int32_t d = bfs.dist[IndexOf(q)];
        if (d < 1 || d > *nearest)
            continue;
        if (d < *nearest)
            stops->clear();
        *nearest = d;
        stops->push_back(IndexOf(q));
    }
}

/* FindShortest tests each cell as it is queued and ends at the first stop;
 * a search to the end queues the same cells in the same order up to that
 * one (its queue is its order), so that stop is, of the cells beside a "<"
 * that the search queued, the nearest, and of the nearest the first in the
 * order; FindShortest had then taken its cells off the queue up to the one
 * it was queued from. The "<" are found by a scan of the rows, and the
 * order is looked into only at the stop's distance and the one before. */
long ShortestFromSearch(const t_grid &grid, t_bfs *bfs, std::size_t *taken)
{
    const std::vector<t_pos> &order = bfs->order;
    bfs->found = false;
    bfs->stop = order[0];
    *taken = 0;
    if (isBesideFinish(grid, order[0])) {
        bfs->found = true;
        return 0;
    }
    std::int32_t nearest = INT32_MAX;
    std::vector<std::size_t> stops; /* the queued cells beside a "<" at distance nearest */
    for (std::uint32_t y = 0; y < MAX; y++) {
        const char *const row = grid[y];
        const char *c = row;
        while ((c = static_cast<const char *>(std::memchr(
                    c, CH_FINISH, static_cast<std::size_t>(row + MAX - c)))) != nullptr) {
            t_pos finish;
            finish.x = static_cast<std::uint32_t>(c - row);
            finish.y = y;
            NoteStops(*bfs, finish, &nearest, &stops);
            c++;
        }
    }
    if (stops.empty()) {
        *taken = order.size();
        return -1;
    }
    const std::size_t k = FindInLevel(*bfs, nearest, stops);
    const std::size_t from = bfs->from[IndexOf(order[k])];
    bfs->found = true;
    bfs->stop = order[k];
    *taken = FindInLevel(*bfs, nearest - 1, {from}) + 1;
    return nearest - 1;
}
