/* figures.cpp -- the figures of a maze: its graph, and four searches over it.
 *
 * The maze graph: its nodes are the start S and every cell holding " ",
 * anywhere in the grid; two nodes are joined when they lie side by side. A
 * "<" is not a node; a node beside one is a stop, where a route ends. The
 * breadth-first search is FindShortest's, the depth-first one the solver's
 * own, run through its library (solver.cpp). A* orders its nodes by steps
 * taken plus the Manhattan distance to the nearest "<" (which never
 * overstates what is left by more than the one step that a stop lies from
 * the finish, the same for every node, so the order is that of an exact
 * bound). The wall follower keeps its left hand on the wall.
 *
 * The searches here walk a map of the grid with one more cell all round,
 * each cell a byte of flags (a node, a " ", a "<", beside a "<"): a cell's
 * neighbours are then always one step of the map away, as the positions
 * GetNeighbours gives off the grid read as NUL, with no test of the edge. */

#include "grid.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

/* ---- the map ---- */

constexpr std::size_t SIDE = MAX + 2;        /* a row of the map: the grid's and two more */
constexpr std::size_t MAP = SIDE * SIDE;     /* cells in the map */
constexpr unsigned char M_NODE = 1;          /* a node of the maze graph */
constexpr unsigned char M_FREE = 2;          /* holds " " */
constexpr unsigned char M_FINISH = 4;        /* holds "<" */
constexpr unsigned char M_BESIDE_FINISH = 8; /* a "<" lies beside it */

/* The steps to a cell's neighbours on the map: left, up, right, down. */
static const std::ptrdiff_t NEXT[4] = {-1, -static_cast<std::ptrdiff_t>(SIDE), 1,
                                       static_cast<std::ptrdiff_t>(SIDE)};

/* A grid as a map: flags[m] for the map's cell m; start is the start's map cell, or 0 (a
 * cell of the border, never a node) when the start lies outside the grid. */
struct t_map {
    std::vector<unsigned char> flags;
    std::size_t start = 0;
    std::vector<t_pos> finishes; /* every "<", up to FEW_FINISHES of them; more: not kept */
    bool many = false;           /* whether there are more than FEW_FINISHES */
};

/* A* takes a cell's distance to the nearest "<" from the list of them when
 * there are at most this many, and from sweeps of the whole box otherwise. */
constexpr std::size_t FEW_FINISHES = 4;

/* Return the map cell of grid cell p, which lies in the grid. */
static std::size_t MapOf(t_pos p)
{
    return (std::size_t{p.y} + 1) * SIDE + p.x + 1;
}

/* Return the grid cell of map cell m, which is not on the border. */
static t_pos PosAt(std::size_t m)
{
    t_pos p;
    p.x = static_cast<std::uint32_t>(m % SIDE - 1);
    p.y = static_cast<std::uint32_t>(m / SIDE - 1);
    return p;
}

/* Fill map with the flags of grid's cells, start being the maze graph's start. */
static void MakeMap(const t_grid &grid, t_pos start, t_map *map)
{
    map->flags.assign(MAP, 0);
    map->finishes.clear();
    map->many = false;
    unsigned char *flags = map->flags.data();
    for (std::uint32_t y = 0; y < MAX; y++) {
        unsigned char *row = flags + (std::size_t{y} + 1) * SIDE + 1;
        for (std::uint32_t x = 0; x < MAX; x++) {
            const char c = grid[y][x];
            if (c == CH_FREE) {
                row[x] = M_NODE | M_FREE;
            } else if (c == CH_FINISH) {
                row[x] = M_FINISH;
                t_pos p;
                p.x = x;
                p.y = y;
                if (map->finishes.size() < FEW_FINISHES)
                    map->finishes.push_back(p);
                else
                    map->many = true;
            }
        }
    }
    map->start = 0;
    if (start.x < MAX && start.y < MAX) {
        map->start = MapOf(start);
        flags[map->start] |= M_NODE;
    }
    for (std::size_t m = SIDE; m < MAP - SIDE; m++)
        if ((flags[m] & M_FINISH) != 0)
            for (const std::ptrdiff_t step : NEXT)
                flags[static_cast<std::ptrdiff_t>(m) + step] |= M_BESIDE_FINISH;
}

/* ---- the graph ---- */

/* Count what CountNodes counts, on the map, in the box of f's rows and width. */
static long CountOnMap(const t_map &map, t_figures *f)
{
    const unsigned char *flags = map.flags.data();
    long edges = 0;
    const std::uint32_t rows = std::min(f->rows, MAX); /* no node lies outside the grid */
    const std::uint32_t width = std::min(f->width, MAX);
    for (std::uint32_t y = 0; y < rows; y++) {
        const unsigned char *row = flags + (std::size_t{y} + 1) * SIDE + 1;
        for (std::uint32_t x = 0; x < width; x++) {
            const unsigned char *c = row + x;
            if ((*c & M_NODE) == 0)
                continue;
            int degree = 0;
            for (const std::ptrdiff_t step : NEXT)
                degree += c[step] & M_NODE;
            const bool free = (*c & M_FREE) != 0;
            f->nodes++;
            f->free += free ? 1 : 0;
            edges += degree; /* each edge is counted from both its ends */
            f->deadEnds += (free && degree == 1) ? 1 : 0;
            f->junctions += degree >= 3 ? 1 : 0;
        }
    }
    return edges / 2;
}

long CountNodes(const t_grid &grid, t_figures *f)
{
    t_map map;
    MakeMap(grid, f->start, &map);
    return CountOnMap(map, f);
}

/* Mark every node of the connected part that holds node m as seen, queue
 * being room for the part; returns how many of them are free cells. */
static long MarkPart(const t_map &map, std::size_t m, std::vector<unsigned char> *seen,
                     std::vector<std::uint32_t> *queue)
{
    const unsigned char *flags = map.flags.data();
    long free = 0;
    queue->clear();
    queue->push_back(static_cast<std::uint32_t>(m));
    (*seen)[m] = 1;
    for (std::size_t head = 0; head < queue->size(); head++) {
        const std::size_t a = (*queue)[head];
        free += (flags[a] & M_FREE) != 0 ? 1 : 0;
        for (const std::ptrdiff_t step : NEXT) {
            const auto b = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(a) + step);
            if ((flags[b] & M_NODE) != 0 && (*seen)[b] == 0) {
                (*seen)[b] = 1;
                queue->push_back(static_cast<std::uint32_t>(b));
            }
        }
    }
    return free;
}

/* Count the nodes and the rest as CountNodes does, the connected parts and
 * the loops, and the free cells in the start's part: those it reaches.
 * Every node lies in the box of f's rows and width, which holds the start.
 * With reach, a search to the end from the start, the start's part is the
 * cells it reached; only the nodes it did not reach are searched again, in
 * parts of their own. */
static void MeasureGraph(const t_map &map, const t_bfs *reach, t_figures *f)
{
    const long edges = CountOnMap(map, f);
    std::vector<unsigned char> seen(MAP, 0);
    bool startSeen = false;
    if (reach != nullptr) {
        /* Every cell the search reached holds " " but the start, which may too. */
        const auto part = static_cast<long>(reach->order.size());
        f->reachable = part - 1 + ((map.flags[map.start] & M_FREE) != 0 ? 1 : 0);
        f->parts = 1;
        startSeen = true;
        if (part == f->nodes) {
            f->loops = edges - f->nodes + f->parts; /* one part: nothing more to search */
            return;
        }
        for (const t_pos &p : reach->order)
            seen[MapOf(p)] = 1;
    }
    std::vector<std::uint32_t> queue;
    queue.reserve(CELLS);
    const std::uint32_t rows = std::min(f->rows, MAX); /* no node lies outside the grid */
    const std::uint32_t width = std::min(f->width, MAX);
    for (std::uint32_t y = 0; y < rows; y++)
        for (std::uint32_t x = 0; x < width; x++) {
            t_pos p;
            p.x = x;
            p.y = y;
            const std::size_t m = MapOf(p);
            if ((map.flags[m] & M_NODE) == 0 || seen[m] != 0)
                continue;
            f->parts++;
            const long free_cells = MarkPart(map, m, &seen, &queue);
            if (!startSeen && map.start != 0 && seen[map.start] != 0) {
                f->reachable = free_cells; /* the start's part */
                startSeen = true;
            }
        }
    f->loops = edges - f->nodes + f->parts;
}

/* ---- A* ---- */

/* Return map cell m's Manhattan distance to the nearest of the finishes,
 * of which there is at least one. */
static std::int32_t NearestFinish(const std::vector<t_pos> &finishes, std::size_t m)
{
    const t_pos p = PosAt(m);
    std::uint32_t least = UINT32_MAX;
    for (const t_pos &q : finishes) {
        const std::uint32_t d =
            (p.x > q.x ? p.x - q.x : q.x - p.x) + (p.y > q.y ? p.y - q.y : q.y - p.y);
        least = std::min(least, d);
    }
    return static_cast<std::int32_t>(least);
}

/* Fill h with each map cell's Manhattan distance to the nearest "<" within
 * the box of rows by width, which holds every "<" and every node (0 for
 * every cell when there is no "<"): two sweeps of the box, each cell taking
 * the least of its own and its neighbours' behind the sweep, plus one. */
static void FinishDistances(const t_map &map, std::uint32_t rows, std::uint32_t width,
                            std::vector<std::int32_t> *h)
{
    rows = std::min(rows, MAX); /* no "<" lies outside the grid */
    width = std::min(width, MAX);
    const std::int32_t far = 2 * static_cast<std::int32_t>(MAX); /* more than any distance */
    h->assign(MAP, far);
    bool any = false;
    for (std::uint32_t y = 0; y < rows; y++)
        for (std::uint32_t x = 0; x < width; x++) {
            const std::size_t m = (std::size_t{y} + 1) * SIDE + x + 1;
            if ((map.flags[m] & M_FINISH) != 0) {
                (*h)[m] = 0;
                any = true;
            }
        }
    if (!any) {
        h->assign(MAP, 0);
        return;
    }
    const auto side = static_cast<std::ptrdiff_t>(SIDE);
    std::int32_t *d = h->data();
    for (std::uint32_t y = 0; y < rows; y++)
        for (std::uint32_t x = 0; x < width; x++) {
            std::int32_t *c = d + (std::size_t{y} + 1) * SIDE + x + 1;
            if (x > 0)
                *c = std::min(*c, c[-1] + 1);
            if (y > 0)
                *c = std::min(*c, c[-side] + 1);
        }
    for (std::uint32_t y = rows; y-- > 0;)
        for (std::uint32_t x = width; x-- > 0;) {
            std::int32_t *c = d + (std::size_t{y} + 1) * SIDE + x + 1;
            if (x + 1 < width)
                *c = std::min(*c, c[1] + 1);
            if (y + 1 < rows)
                *c = std::min(*c, c[side] + 1);
        }
}

/* An entry of A*'s open list as one number, so that the smallest number is
 * the entry to take: the bound (16 bits: steps and distance are each under
 * 2^14 and 2^9), the distance to the finish (9 bits), the order queued (24
 * bits: at most four entries a node) and the map cell (15 bits). */
static std::uint64_t Entry(std::int32_t bound, std::int32_t h, std::uint32_t queued, std::size_t m)
{
    return (static_cast<std::uint64_t>(bound) << 48) | (static_cast<std::uint64_t>(h) << 39) |
           (std::uint64_t{queued} << 15) | m;
}

/* A*'s open list: a heap of entries, the smallest first, behind one entry
 * held apart. A node in a corridor queues one neighbour, which is then the
 * smallest entry and taken next: held apart, it never enters the heap. */
struct t_open {
    std::vector<std::uint64_t> heap; /* a heap by std::greater: the smallest at the front */
    std::uint64_t first = 0;         /* the entry held apart, when held */
    bool held = false;
};

/* Put entry e on the open list: the smaller of it and the one held apart is held. */
static void Open(t_open *open, std::uint64_t e)
{
    if (!open->held) {
        open->first = e;
        open->held = true;
        return;
    }
    if (e < open->first)
        std::swap(e, open->first);
    open->heap.push_back(e);
    std::push_heap(open->heap.begin(), open->heap.end(), std::greater<std::uint64_t>());
}

/* Take the smallest entry off the open list, which is not empty. */
static std::uint64_t Take(t_open *open)
{
    if (open->held && (open->heap.empty() || open->first < open->heap.front())) {
        open->held = false;
        return open->first;
    }
    std::pop_heap(open->heap.begin(), open->heap.end(), std::greater<std::uint64_t>());
    const std::uint64_t e = open->heap.back();
    open->heap.pop_back();
    return e;
}

/* Tell watch, when there is one, of a move on map cell m. */
static void Tell(t_step_watch watch, void *data, t_move move, std::size_t m)
{
    if (watch != nullptr)
        watch(move, PosAt(m), data);
}

/* Begin a search of A* or the wall follower: s empty, its stop the start.
 * Returns false when it ends there: the start lies outside the grid (no
 * route) or beside a "<" (a route of 0 lines). */
static bool BeginSearch(const t_map &map, t_search *s)
{
    s->explored = 0;
    s->route = -1;
    if (map.start == 0)
        return false;
    s->stop = PosAt(map.start);
    if ((map.flags[map.start] & M_BESIDE_FINISH) != 0) {
        s->route = 0;
        return false;
    }
    return true;
}

/* Run A* from the start to the first stop, testing each node as it is
 * queued, as FindShortest does; the route's lines go to s->route, the nodes
 * taken from the open list before the stop was found to s->explored. Of
 * nodes with the same bound it takes the one nearest the finish, then the
 * one queued first. */
static void RunAStar(const t_map &map, std::uint32_t rows, std::uint32_t width, t_search *s,
                     t_step_watch watch, void *data)
{
    if (!BeginSearch(map, s))
        return;
    const unsigned char *flags = map.flags.data();
    const std::size_t start = map.start;
    std::vector<std::int32_t> sweeps; /* with many finishes, every cell's distance */
    if (map.many)
        FinishDistances(map, rows, width, &sweeps);
    auto h = [&map, &sweeps](std::size_t m) -> std::int32_t {
        if (map.many)
            return sweeps[m];
        return map.finishes.empty() ? 0 : NearestFinish(map.finishes, m);
    };
    std::vector<std::int32_t> g(MAP, -1);
    const std::unique_ptr<std::uint32_t[]> from(new std::uint32_t[MAP]); /* read where g is set */
    std::vector<unsigned char> closed(MAP, 0);
    t_open open;
    std::uint32_t queued = 0;
    g[start] = 0;
    Open(&open, Entry(h(start), h(start), queued++, start));
    while (open.held || !open.heap.empty()) {
        const std::size_t i = Take(&open) & 0x7FFF;
        if (closed[i] != 0)
            continue;
        closed[i] = 1;
        s->explored++;
        Tell(watch, data, MOVE_TAKE, i);
        for (const std::ptrdiff_t step : NEXT) {
            const auto k = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + step);
            if ((flags[k] & M_FREE) == 0 || k == start)
                continue;
            if (closed[k] != 0 || (g[k] >= 0 && g[k] <= g[i] + 1))
                continue;
            const bool first = g[k] < 0;
            g[k] = g[i] + 1;
            from[k] = static_cast<std::uint32_t>(i);
            if ((flags[k] & M_BESIDE_FINISH) != 0) {
                s->route = g[k] - 1;
                s->stop = PosAt(k);
                for (std::size_t c = i; c != start; c = from[c])
                    s->cells.push_back(PosAt(c));
                return;
            }
            if (first)
                Tell(watch, data, MOVE_QUEUE, k);
            const std::int32_t hk = h(k);
            Open(&open, Entry(g[k] + hk, hk, queued++, k));
        }
    }
}

/* ---- wall follower ---- */

/* Walk from the start with the left hand on the wall: at each step turn
 * left if it can, else go straight, else right, else back. It starts facing
 * up and ends on the first stop it stands on; it gives up when it stands on
 * a cell facing a way it has faced there before, for it would walk the same
 * circle for ever (round an island that holds no stop, say). The route is
 * the walk with every loop cut out. */
static void WalkWall(const t_map &map, t_search *s, bool *gaveUp, t_step_watch watch, void *data)
{
    *gaveUp = false;
    if (!BeginSearch(map, s))
        return;
    const unsigned char *flags = map.flags.data();
    const std::size_t start = map.start;
    /* up, right, down, left: clockwise */
    static const std::ptrdiff_t AHEAD[4] = {-static_cast<std::ptrdiff_t>(SIDE), 1,
                                            static_cast<std::ptrdiff_t>(SIDE), -1};
    std::vector<unsigned char> faced(MAP, 0);  /* the headings a cell was left with */
    std::vector<std::int32_t> onPath(MAP, -1); /* index in path, or -1 */
    std::vector<std::size_t> path{start};
    onPath[start] = 0;
    std::size_t p = start;
    int heading = 0;
    for (;;) {
        int turn = 0;
        std::size_t q = 0;
        for (; turn < 4; turn++) {
            const int d = (heading + 3 + turn) % 4; /* left, straight, right, back */
            q = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p) + AHEAD[d]);
            if ((flags[q] & M_NODE) != 0) {
                heading = d;
                break;
            }
        }
        const auto bit = static_cast<unsigned char>(1u << heading);
        if (turn == 4 || (faced[p] & bit) != 0) {
            *gaveUp = true;
            return;
        }
        faced[p] |= bit;
        s->explored++;
        p = q;
        Tell(watch, data, MOVE_TAKE, p);
        if (onPath[p] >= 0) {
            while (path.back() != p) {
                Tell(watch, data, MOVE_CUT, path.back());
                onPath[path.back()] = -1;
                path.pop_back();
            }
        } else {
            onPath[p] = static_cast<std::int32_t>(path.size());
            path.push_back(p);
        }
        if ((flags[p] & M_BESIDE_FINISH) != 0 && p != start) {
            s->route = static_cast<long>(path.size()) - 2; /* neither start nor stop */
            s->stop = PosAt(p);
            for (auto c = path.rbegin() + 1; c != path.rend() - 1; ++c)
                s->cells.push_back(PosAt(*c));
            return;
        }
    }
}

void SearchAStar(const t_grid &grid, t_pos start, std::uint32_t rows, std::uint32_t width,
                 t_search *s, t_step_watch watch, void *data)
{
    t_map map;
    MakeMap(grid, start, &map);
    RunAStar(map, rows, width, s, watch, data);
}

void FollowWall(const t_grid &grid, t_pos start, t_search *s, bool *gaveUp, t_step_watch watch,
                void *data)
{
    t_map map;
    MakeMap(grid, start, &map);
    WalkWall(map, s, gaveUp, watch, data);
}

/* ---- all of it ---- */

/* Measure every figure but the solver's search; the breadth-first one is
 * FindShortest's, searched here or read from reach. */
static void Measure(const t_grid &grid, t_pos start, std::uint32_t least, t_bfs *reach,
                    t_figures *f)
{
    *f = t_figures();
    f->start = start;
    MeasureExtent(grid, start, least, &f->width, &f->rows);
    t_map map;
    MakeMap(grid, start, &map);
    MeasureGraph(map, reach, f);

    f->unreachable = f->free - f->reachable;
    std::size_t taken = 0;
    if (reach != nullptr) {
        f->shortest = ShortestFromSearch(grid, reach, &taken);
        f->bfs.cells = ShortestRoute(*reach);
    } else {
        t_bfs bfs;
        f->shortest = FindShortest(grid, start, &bfs);
        f->bfs.cells = ShortestRoute(bfs);
        taken = bfs.order.size();
    }
    f->bfs.route = f->shortest;
    f->bfs.explored = static_cast<long>(taken);
    RunAStar(map, f->rows, f->width, &f->astar, nullptr, nullptr);
    WalkWall(map, &f->wall, &f->gaveUp, nullptr, nullptr);
}

void MeasureMaze(const t_grid &grid, t_pos start, std::uint32_t least, t_figures *f)
{
    Measure(grid, start, least, nullptr, f);
}

void MeasureSearched(const t_grid &grid, t_pos start, std::uint32_t least, t_bfs *reach,
                     t_figures *f)
{
    Measure(grid, start, least, reach, f);
}

void JudgeSearches(t_figures *f)
{
    for (const t_method_row &row : SEARCH_TABLE) {
        t_search &s = f->*row.figures;
        s.shortest = s.route >= 0 && s.route == f->shortest;
    }
}

void MeasureLoaded(const t_loaded &maze, t_figures *f)
{
    MeasureMaze(maze.grid, maze.start, maze.border.x, f);
    CountEnds(maze.grid, &f->starts, &f->finishes);
    MeasureSolver(f);
    JudgeSearches(f);
}
