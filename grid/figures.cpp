/* figures.cpp -- the figures of a maze: its graph, and four searches over it.
 *
 * The maze graph: its nodes are the start S and every cell holding " ",
 * anywhere in the grid; two nodes are joined when they lie side by side. A
 * "<" is not a node; a node beside one is a stop, where a route ends. The
 * breadth-first search is FindShortest's, the depth-first one the solver's
 * own, run through its library. A* orders its nodes by steps taken plus
 * the Manhattan distance to the nearest "<" (which never overstates what
 * is left by more than the one step that a stop lies from the finish, the
 * same for every node, so the order is that of an exact bound). The wall
 * follower keeps its left hand on the wall. */

#include "grid.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <queue>
#include <tuple>
#include <vector>

/* Return whether p is a node of the maze graph that starts at start. */
static bool isNode(const t_grid &grid, t_pos start, t_pos p)
{
    return CellOf(grid, p) == CH_FREE || (p.x < MAX && p.y < MAX && isSame(p, start));
}

/* ---- the graph ---- */

/* Mark every node of the connected part that holds node p as seen; returns
 * how many of them are free cells. */
static long MarkPart(const t_grid &grid, t_pos start, t_pos p, std::vector<bool> *seen)
{
    long free = 0;
    std::deque<t_pos> queue{p};
    (*seen)[IndexOf(p)] = true;
    while (!queue.empty()) {
        const t_pos a = queue.front();
        queue.pop_front();
        free += CellOf(grid, a) == CH_FREE ? 1 : 0;
        t_pos around[4];
        GetNeighbours(a, around);
        for (const t_pos &b : around)
            if (isNode(grid, start, b) && !(*seen)[IndexOf(b)]) {
                (*seen)[IndexOf(b)] = true;
                queue.push_back(b);
            }
    }
    return free;
}

/* Count nodes, free cells, dead ends, junctions, edges and connected parts,
 * and the free cells in the start's part: those it reaches. Every node lies
 * in the box of f's rows and width, which holds the start. */
static void MeasureGraph(const t_grid &grid, t_pos start, t_figures *f)
{
    long edges = 0;
    bool startSeen = false;
    std::vector<bool> seen(CELLS, false);
    for (std::uint32_t y = 0; y < f->rows; y++)
        for (std::uint32_t x = 0; x < f->width; x++) {
            t_pos p;
            p.x = x;
            p.y = y;
            if (!isNode(grid, start, p))
                continue;
            const bool free = CellOf(grid, p) == CH_FREE;
            t_pos next[4];
            GetNeighbours(p, next);
            int degree = 0;
            for (const t_pos &q : next)
                degree += isNode(grid, start, q) ? 1 : 0;
            f->nodes++;
            f->free += free ? 1 : 0;
            edges += degree; /* each edge is counted from both its ends */
            f->deadEnds += (free && degree == 1) ? 1 : 0;
            f->junctions += degree >= 3 ? 1 : 0;
            if (!seen[IndexOf(p)]) {
                f->parts++;
                const long free_cells = MarkPart(grid, start, p, &seen);
                if (seen[IndexOf(start)] && !startSeen) { /* the start's part */
                    f->reachable = free_cells;
                    startSeen = true;
                }
            }
        }
    f->loops = edges / 2 - f->nodes + f->parts;
}

/* ---- A* ---- */

/* Fill h with each cell's Manhattan distance to the nearest "<" within the
 * box of rows by width, which holds every "<" and every node (0 for every
 * cell when there is no "<"): two sweeps of the box, each cell taking the
 * least of its own and its neighbours' behind the sweep, plus one. */
static void FinishDistances(const t_grid &grid, std::uint32_t rows, std::uint32_t width,
                            std::vector<std::int32_t> *h)
{
    const std::int32_t far = 2 * static_cast<std::int32_t>(MAX); /* more than any distance */
    h->assign(CELLS, far);
    bool any = false;
    for (std::uint32_t y = 0; y < rows; y++)
        for (std::uint32_t x = 0; x < width; x++)
            if (grid[y][x] == CH_FINISH) {
                (*h)[std::size_t{y} * MAX + x] = 0;
                any = true;
            }
    if (!any) {
        h->assign(CELLS, 0);
        return;
    }
    auto at = [h](std::uint32_t x, std::uint32_t y) -> std::int32_t & {
        return (*h)[std::size_t{y} * MAX + x];
    };
    for (std::uint32_t y = 0; y < rows; y++)
        for (std::uint32_t x = 0; x < width; x++) {
            if (x > 0)
                at(x, y) = std::min(at(x, y), at(x - 1, y) + 1);
            if (y > 0)
                at(x, y) = std::min(at(x, y), at(x, y - 1) + 1);
        }
    for (std::uint32_t y = rows; y-- > 0;)
        for (std::uint32_t x = width; x-- > 0;) {
            if (x + 1 < width)
                at(x, y) = std::min(at(x, y), at(x + 1, y) + 1);
            if (y + 1 < rows)
                at(x, y) = std::min(at(x, y), at(x, y + 1) + 1);
        }
}

/* Tell watch, when there is one, of a move. */
static void Tell(t_step_watch watch, void *data, t_move move, std::size_t cell)
{
    if (watch != nullptr)
        watch(move, PosOf(cell), data);
}

/* Run A* from start to the first stop, testing each node as it is queued,
 * as FindShortest does; the route's lines go to s->route, the nodes taken
 * from the open list before the stop was found to s->explored. Of nodes
 * with the same bound it takes the one nearest the finish, then the one
 * queued first. */
void SearchAStar(const t_grid &grid, t_pos start, std::uint32_t rows, std::uint32_t width,
                 t_search *s, t_step_watch watch, void *data)
{
    s->explored = 0;
    s->route = -1;
    s->stop = start;
    if (isBesideFinish(grid, start)) {
        s->route = 0;
        return;
    }
    std::vector<std::int32_t> h;
    FinishDistances(grid, rows, width, &h);
    std::vector<std::int32_t> g(CELLS, -1);
    std::vector<std::uint32_t> from(CELLS, 0);
    std::vector<bool> closed(CELLS, false);
    /* (bound, distance to the finish, order queued, cell), smallest first */
    using t_entry = std::tuple<std::int32_t, std::int32_t, std::uint32_t, std::uint32_t>;
    std::priority_queue<t_entry, std::vector<t_entry>, std::greater<t_entry>> open;
    std::uint32_t queued = 0;
    g[IndexOf(start)] = 0;
    open.emplace(h[IndexOf(start)], h[IndexOf(start)], queued++,
                 static_cast<std::uint32_t>(IndexOf(start)));
    while (!open.empty()) {
        const std::size_t i = std::get<3>(open.top());
        open.pop();
        if (closed[i])
            continue;
        closed[i] = true;
        s->explored++;
        Tell(watch, data, MOVE_TAKE, i);
        t_pos next[4];
        GetNeighbours(PosOf(i), next);
        for (const t_pos &q : next) {
            if (CellOf(grid, q) != CH_FREE || isSame(q, start))
                continue;
            const std::size_t k = IndexOf(q);
            if (closed[k] || (g[k] >= 0 && g[k] <= g[i] + 1))
                continue;
            const bool first = g[k] < 0;
            g[k] = g[i] + 1;
            from[k] = static_cast<std::uint32_t>(i);
            if (isBesideFinish(grid, q)) {
                s->route = g[k] - 1;
                s->stop = q;
                for (std::size_t c = i; c != IndexOf(start); c = from[c])
                    s->cells.push_back(PosOf(c));
                return;
            }
            if (first)
                Tell(watch, data, MOVE_QUEUE, k);
            open.emplace(g[k] + h[k], h[k], queued++, static_cast<std::uint32_t>(k));
        }
    }
}

/* ---- wall follower ---- */

/* Walk from start with the left hand on the wall: at each step turn left
 * if it can, else go straight, else right, else back. It starts facing up
 * and ends on the first stop it stands on; it gives up when it stands on a
 * cell facing a way it has faced there before, for it would walk the same
 * circle for ever (round an island that holds no stop, say). The route is
 * the walk with every loop cut out. */
void FollowWall(const t_grid &grid, t_pos start, t_search *s, bool *gaveUp, t_step_watch watch,
                void *data)
{
    s->explored = 0;
    s->route = -1;
    *gaveUp = false;
    s->stop = start;
    if (isBesideFinish(grid, start)) {
        s->route = 0;
        return;
    }
    static const int DX[4] = {0, 1, 0, -1}; /* up, right, down, left: clockwise */
    static const int DY[4] = {-1, 0, 1, 0};
    std::vector<unsigned char> faced(CELLS, 0);  /* the headings a cell was left with */
    std::vector<std::int32_t> onPath(CELLS, -1); /* index in path, or -1 */
    std::vector<t_pos> path{start};
    onPath[IndexOf(start)] = 0;
    t_pos p = start;
    int heading = 0;
    for (;;) {
        int turn = 0;
        t_pos q;
        for (; turn < 4; turn++) {
            const int d = (heading + 3 + turn) % 4; /* left, straight, right, back */
            q.x = p.x + static_cast<std::uint32_t>(DX[d]);
            q.y = p.y + static_cast<std::uint32_t>(DY[d]);
            if (isNode(grid, start, q)) {
                heading = d;
                break;
            }
        }
        const auto bit = static_cast<unsigned char>(1u << heading);
        if (turn == 4 || (faced[IndexOf(p)] & bit) != 0) {
            *gaveUp = true;
            return;
        }
        faced[IndexOf(p)] |= bit;
        s->explored++;
        p = q;
        Tell(watch, data, MOVE_TAKE, IndexOf(p));
        if (onPath[IndexOf(p)] >= 0) {
            while (!isSame(path.back(), p)) {
                Tell(watch, data, MOVE_CUT, IndexOf(path.back()));
                onPath[IndexOf(path.back())] = -1;
                path.pop_back();
            }
        } else {
            onPath[IndexOf(p)] = static_cast<std::int32_t>(path.size());
            path.push_back(p);
        }
        if (isBesideFinish(grid, p) && !isSame(p, start)) {
            s->route = static_cast<long>(path.size()) - 2; /* neither start nor stop */
            s->stop = p;
            s->cells.assign(path.rbegin() + 1, path.rend() - 1);
            return;
        }
    }
}

/* ---- the solver's search ---- */

void MeasureSolver(t_figures *f)
{
    t_search *s = &f->dfs;
    const t_run run = RunSolver();
    s->explored = static_cast<long>(run.passes);
    f->walledOff = static_cast<long>(run.walledOff);
    s->route = -1;
    if (run.status < 0)
        return; /* nowhere left to go: no route */
    for (const t_item *item = back; item != nullptr && item->next != nullptr; item = item->next)
        s->cells.push_back(item->pos); /* the start, at the bottom, is not written */
    s->route = static_cast<long>(s->cells.size());
}

/* ---- all of it ---- */

void MeasureMaze(const t_grid &grid, t_pos start, std::uint32_t least, t_figures *f)
{
    *f = t_figures();
    f->start = start;
    MeasureExtent(grid, start, least, &f->width, &f->rows);
    MeasureGraph(grid, start, f);

    f->unreachable = f->free - f->reachable;
    t_bfs bfs;

    f->shortest = FindShortest(grid, start, &bfs);
    f->bfs.route = f->shortest;
    f->bfs.cells = ShortestRoute(bfs);
    f->bfs.explored = static_cast<long>(bfs.order.size());
    SearchAStar(grid, start, f->rows, f->width, &f->astar);
    FollowWall(grid, start, &f->wall, &f->gaveUp);
}

void JudgeSearches(t_figures *f)
{
    for (t_search *s : {&f->dfs, &f->bfs, &f->astar, &f->wall})
        s->shortest = s->route >= 0 && s->route == f->shortest;
}

void MeasureLoaded(t_grid *loaded, t_figures *f)
{
    std::copy(&field[0][0], &field[0][0] + CELLS, &(*loaded)[0][0]);
    MeasureMaze(*loaded, current, border.x, f);
    MeasureSolver(f);
    JudgeSearches(f);
}
