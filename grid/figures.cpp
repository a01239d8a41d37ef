/* figures.cpp -- the figures of a maze: its graph, and the searches over it.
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
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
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
    std::unique_ptr<unsigned char[]> flags; /* MAP bytes; MakeMap writes the first size */
    std::uint32_t rows = 0; /* the grid's rows it maps: every node and "<" lies in them */
    std::size_t size = 0;   /* the map's cells of those rows and the rows above and below them:
                               all that a search looks at, and all a search's records hold */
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

/* Fill map with the flags of grid's cells, start being the maze graph's start, down to the last
 * row that holds a byte or the start (the rows below hold no node), so that a small maze pays
 * for its own rows only. Every byte of those is written once, the border's with 0, so nothing
 * is cleared first; a row's " " are flagged in a
 * loop without branches, which the compiler does many bytes at a time, and its few "<", which
 * flag their neighbours too, are found after by memchr. */
static void MakeMap(const t_grid &grid, t_pos start, t_map *map)
{
    if (!map->flags)
        map->flags.reset(new unsigned char[MAP]);
    map->finishes.clear();
    map->many = false;
    unsigned char *flags = map->flags.get();
    const bool inside = start.x < MAX && start.y < MAX;
    /* A local, not map->rows: a byte of flags may be a byte of map for all the compiler knows. */
    const std::uint32_t rows = std::max(CountRows(grid), inside ? start.y + 1 : 0);
    map->rows = rows;
    map->size = (std::size_t{rows} + 2) * SIDE;
    std::memset(flags, 0, SIDE + 1); /* the row above the grid, and the left of its first row */
    for (std::uint32_t y = 0; y < rows; y++) {
        unsigned char *row = flags + (std::size_t{y} + 1) * SIDE + 1;
        const char *cells = grid[y];
        for (std::uint32_t x = 0; x < MAX; x++)
            row[x] = cells[x] == CH_FREE ? M_NODE | M_FREE : 0;
        row[MAX] = 0;     /* the right of this row */
        row[MAX + 1] = 0; /* the left of the next, or the first of the row below the grid */
    }
    std::memset(flags + (std::size_t{rows} + 1) * SIDE + 1, 0, SIDE - 1); /* the row below */
    for (std::uint32_t y = 0; y < rows; y++) {
        const char *const cells = grid[y];
        unsigned char *row = flags + (std::size_t{y} + 1) * SIDE + 1;
        const char *c = cells;
        while ((c = static_cast<const char *>(std::memchr(
                    c, CH_FINISH, static_cast<std::size_t>(cells + MAX - c)))) != nullptr) {
            const auto x = static_cast<std::ptrdiff_t>(c - cells);
            row[x] |= M_FINISH;
            for (const std::ptrdiff_t step : NEXT)
                row[x + step] |= M_BESIDE_FINISH;
            t_pos p;
            p.x = static_cast<std::uint32_t>(x);
            p.y = y;
            if (map->finishes.size() < FEW_FINISHES)
                map->finishes.push_back(p);
            else
                map->many = true;
            c++;
        }
    }
    map->start = 0;
    if (inside) {
        map->start = MapOf(start);
        flags[map->start] |= M_NODE;
    }
}

/* ---- the graph ---- */

/* Count what CountNodes counts, on the map, in the box of f's rows and width. A row is
 * counted without branches in bytes, so that the compiler counts many cells at a time (a
 * row's counts fit a byte, its edges' ends two), into locals: a byte of the map may be a
 * byte of f for all it knows. */
static long CountOnMap(const t_map &map, t_figures *f)
{
    static_assert(MAX <= 255 && M_NODE == 1, "a row's counts fit a byte; a node's flag is 1");
    const unsigned char *flags = map.flags.get();
    std::uint32_t edges = 0, nodes = 0, free = 0, deadEnds = 0, junctions = 0;
    const std::uint32_t rows = std::min(f->rows, map.rows); /* no node lies outside them */
    const std::uint32_t width = std::min(f->width, MAX);
    for (std::uint32_t y = 0; y < rows; y++) {
        const unsigned char *row = flags + (std::size_t{y} + 1) * SIDE + 1;
        const unsigned char *above = row - SIDE;
        const unsigned char *below = row + SIDE;
        unsigned char rowNodes = 0, rowFree = 0, rowDeadEnds = 0, rowJunctions = 0;
        std::uint16_t rowEdges = 0;
        for (std::uint32_t x = 0; x < width; x++) {
            const unsigned char *c = row + x; /* c[-1], left of column 0, is the border's */
            const auto node = static_cast<unsigned char>(*c & M_NODE);
            const auto isFree = static_cast<unsigned char>((*c & M_FREE) >> 1); /* a node too */
            const auto degree = static_cast<unsigned char>(
                (c[-1] & M_NODE) + (c[1] & M_NODE) + (above[x] & M_NODE) + (below[x] & M_NODE));
            rowNodes = static_cast<unsigned char>(rowNodes + node);
            rowFree = static_cast<unsigned char>(rowFree + isFree);
            /* each edge is counted from both its ends */
            rowEdges = static_cast<std::uint16_t>(rowEdges + (node != 0 ? degree : 0));
            rowDeadEnds =
                static_cast<unsigned char>(rowDeadEnds + (isFree & (degree == 1 ? 1 : 0)));
            rowJunctions =
                static_cast<unsigned char>(rowJunctions + (node & (degree >= 3 ? 1 : 0)));
        }
        nodes += rowNodes;
        free += rowFree;
        edges += rowEdges;
        deadEnds += rowDeadEnds;
        junctions += rowJunctions;
    }
    f->nodes += nodes;
    f->free += free;
    f->deadEnds += deadEnds;
    f->junctions += junctions;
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
    const unsigned char *flags = map.flags.get();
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
    }
    std::vector<unsigned char> seen(map.size, 0);
    if (reach != nullptr)
        for (const t_pos &p : reach->order)
            seen[MapOf(p)] = 1;
    std::vector<std::uint32_t> queue;
    queue.reserve(CELLS);
    const std::uint32_t rows = std::min(f->rows, map.rows); /* no node lies outside them */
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

/* The "<" that A* steers by when there are few: map columns and rows. */
struct t_goals {
    std::size_t count = 0;
    std::int32_t x[FEW_FINISHES] = {};
    std::int32_t y[FEW_FINISHES] = {};
};

/* Return the goals of map's finishes, which are few. */
static t_goals GoalsOf(const t_map &map)
{
    t_goals goals;
    for (const t_pos &q : map.finishes) {
        goals.x[goals.count] = static_cast<std::int32_t>(q.x) + 1;
        goals.y[goals.count] = static_cast<std::int32_t>(q.y) + 1;
        goals.count++;
    }
    return goals;
}

/* Return the Manhattan distance from map column x, row y to the nearest of goals, or 0 when
 * there are none. */
static std::int32_t NearestGoal(const t_goals &goals, std::int32_t x, std::int32_t y)
{
    if (goals.count == 0)
        return 0;
    std::int32_t nearest = std::abs(x - goals.x[0]) + std::abs(y - goals.y[0]);
    for (std::size_t k = 1; k < goals.count; k++)
        nearest = std::min(nearest, std::abs(x - goals.x[k]) + std::abs(y - goals.y[k]));
    return nearest;
}

/* Fill h with each map cell's Manhattan distance to the nearest "<" within
 * the box of rows by width, which holds every "<" and every node (0 for
 * every cell when there is no "<"): two sweeps of the box, each cell taking
 * the least of its own and its neighbours' behind the sweep, plus one. */
static void FinishDistances(const t_map &map, std::uint32_t rows, std::uint32_t width,
                            std::vector<std::int32_t> *h)
{
    rows = std::min(rows, map.rows); /* no "<" lies outside them */
    width = std::min(width, MAX);
    const std::int32_t far = 2 * static_cast<std::int32_t>(MAX); /* more than any distance */
    h->assign(map.size, far);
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
        h->assign(map.size, 0);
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

/* The bits a field of an entry takes: enough for every value below n. */
static constexpr unsigned BitsBelow(std::uint64_t n)
{
    unsigned bits = 0;
    while (bits < 64 && (std::uint64_t{1} << bits) < n)
        bits++;
    return bits;
}

/* The fields of an entry of A*'s open list, from the least significant: the map cell (below
 * MAP), the order queued (at most four entries a node, and the start's: below 4 * MAP + 1), the
 * distance to the finish (below 2 * MAX, the grid's Manhattan diameter; at most the sweeps' far,
 * 2 * MAX) and the bound (steps, below CELLS, plus that distance). Each field is as wide as its
 * largest value needs, so that the entry packs every MAX whose fields fit 64 bits. */
constexpr unsigned E_CELL = BitsBelow(MAP);
constexpr unsigned E_QUEUED = BitsBelow(4 * MAP + 1);
constexpr unsigned E_H = BitsBelow(2 * std::uint64_t{MAX} + 1);
constexpr unsigned E_BOUND = BitsBelow(CELLS + 2 * std::uint64_t{MAX});
static_assert(E_CELL + E_QUEUED + E_H + E_BOUND <= 64,
              "an entry of A*'s open list packs its bound, distance, order and cell in 64 bits");
constexpr std::uint64_t E_CELL_MASK = (std::uint64_t{1} << E_CELL) - 1;

/* An entry of A*'s open list as one number, so that the smallest number is
 * the entry to take: the bound, the distance to the finish, the order
 * queued and the map cell, fields of the widths above. */
static std::uint64_t Entry(std::int32_t bound, std::int32_t h, std::uint32_t queued, std::size_t m)
{
    return (static_cast<std::uint64_t>(bound) << (E_CELL + E_QUEUED + E_H)) |
           (static_cast<std::uint64_t>(h) << (E_CELL + E_QUEUED)) |
           (std::uint64_t{queued} << E_CELL) | m;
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

/* Tell watch, when the search is WATCHED and there is one, of a move on map cell m. A search
 * made for its figures alone is built with WATCHED false, and pays nothing for the test. */
template <bool WATCHED> static void Tell(t_step_watch watch, void *data, t_move move, std::size_t m)
{
    if (WATCHED && watch != nullptr)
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

/* A*'s record of a map cell: 0 until a step reaches it, then the steps to it plus one, with
 * A_CLOSED added once it is taken off the open list. Steps are below CELLS, so up to MAX 181
 * they fit 15 bits below the flag in 16 (one array of them is a quarter of a steps' and a
 * flags' array to clear); a larger grid takes 32 bits a cell. */
using t_cost = std::conditional_t<(CELLS < 0x8000), std::uint16_t, std::uint32_t>;
constexpr t_cost A_CLOSED = t_cost{1} << (8 * sizeof(t_cost) - 1);
static_assert(CELLS < A_CLOSED, "a cell's steps plus one fit below A*'s closed flag");

/* Run A* from the start to the first stop, testing each node as it is
 * queued, as FindShortest does; the route's lines go to s->route, the nodes
 * taken from the open list before the stop was found to s->explored. Of
 * nodes with the same bound it takes the one nearest the finish, then the
 * one queued first. */
template <bool WATCHED>
static void AStarOnMap(const t_map &map, std::uint32_t rows, std::uint32_t width, t_search *s,
                       t_step_watch watch, void *data)
{
    if (!BeginSearch(map, s))
        return;
    const unsigned char *flags = map.flags.get();
    const std::size_t start = map.start;
    std::vector<std::int32_t> sweeps; /* with many finishes, every cell's distance */
    if (map.many)
        FinishDistances(map, rows, width, &sweeps);
    const t_goals goals = GoalsOf(map);
    /* The distance to the nearest "<" of map cell m, at map column x and row y. */
    auto h = [&map, &sweeps, &goals](std::size_t m, std::int32_t x, std::int32_t y) {
        return map.many ? sweeps[m] : NearestGoal(goals, x, y);
    };
    std::vector<t_cost> record(map.size, 0);
    t_cost *cost = record.data();
    const std::unique_ptr<std::uint32_t[]> from(new std::uint32_t[MAP]); /* read where reached */
    t_open open;
    std::uint32_t queued = 0;
    long taken = 0;
    cost[start] = 1;
    const auto startX = static_cast<std::int32_t>(start % SIDE);
    const auto startY = static_cast<std::int32_t>(start / SIDE);
    const std::int32_t hStart = h(start, startX, startY);
    Open(&open, Entry(hStart, hStart, queued++, start));
    while (open.held || !open.heap.empty()) {
        const std::size_t i = Take(&open) & E_CELL_MASK;
        if ((cost[i] & A_CLOSED) != 0)
            continue;
        cost[i] |= A_CLOSED;
        taken++;
        Tell<WATCHED>(watch, data, MOVE_TAKE, i);
        const auto steps = static_cast<t_cost>(cost[i] & ~A_CLOSED); /* steps to i, + 1 */
        const auto x = static_cast<std::int32_t>(i % SIDE);
        const auto y = static_cast<std::int32_t>(i / SIDE);
        /* Reach k, i's neighbour at column x + dx and row y + dy; true when it is a stop. */
        std::size_t stop = 0;
        auto reach = [&](std::size_t k, std::int32_t dx, std::int32_t dy) {
            if ((flags[k] & M_FREE) == 0 || k == start)
                return false;
            /* Taken already, or reached in as few steps: nothing new. */
            const t_cost known = cost[k];
            if ((known & A_CLOSED) != 0 || (known != 0 && known <= steps + 1))
                return false;
            cost[k] = static_cast<t_cost>(steps + 1);
            from[k] = static_cast<std::uint32_t>(i);
            if ((flags[k] & M_BESIDE_FINISH) != 0) {
                stop = k;
                return true;
            }
            if (known == 0)
                Tell<WATCHED>(watch, data, MOVE_QUEUE, k);
            const std::int32_t hk = h(k, x + dx, y + dy);
            Open(&open, Entry(steps + hk, hk, queued++, k));
            return false;
        };
        /* The four neighbours in NEXT's order, each written out: a loop over them costs more
         * than what is done for a wall. */
        if (reach(i - 1, -1, 0) || reach(i - SIDE, 0, -1) || reach(i + 1, 1, 0) ||
            reach(i + SIDE, 0, 1)) {
            s->explored = taken;
            s->route = steps - 1; /* the stop is steps from the start: steps - 1 cells between */
            s->stop = PosAt(stop);
            s->cells.reserve(static_cast<std::size_t>(s->route));
            for (std::size_t c = i; c != start; c = from[c])
                s->cells.push_back(PosAt(c));
            return;
        }
    }
    s->explored = taken;
}

/* ---- wall follower ---- */

/* Walk from the start with the left hand on the wall: at each step turn
 * left if it can, else go straight, else right, else back. It starts facing
 * up and ends on the first stop it stands on; it gives up when it stands on
 * a cell facing a way it has faced there before, for it would walk the same
 * circle for ever (round an island that holds no stop, say). The route is
 * the walk with every loop cut out. */
template <bool WATCHED>
static void WalkWall(const t_map &map, t_search *s, bool *gaveUp, t_step_watch watch, void *data)
{
    *gaveUp = false;
    if (!BeginSearch(map, s))
        return;
    const unsigned char *flags = map.flags.get();
    const std::size_t start = map.start;
    /* up, right, down, left: clockwise */
    static const std::ptrdiff_t AHEAD[4] = {-static_cast<std::ptrdiff_t>(SIDE), 1,
                                            static_cast<std::ptrdiff_t>(SIDE), -1};
    constexpr unsigned char ON_PATH = 16; /* below it, the headings a cell was left with */
    std::vector<unsigned char> marks(map.size, 0);
    std::vector<std::uint32_t> path; /* a cell is on it once: it never holds more than the map */
    path.reserve(MAP);
    path.push_back(static_cast<std::uint32_t>(start));
    marks[start] = ON_PATH;
    std::size_t p = start;
    int heading = 0;
    long steps = 0;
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
        if (turn == 4 || (marks[p] & bit) != 0) {
            s->explored = steps;
            *gaveUp = true;
            return;
        }
        marks[p] |= bit;
        steps++;
        p = q;
        Tell<WATCHED>(watch, data, MOVE_TAKE, p);
        if ((marks[p] & ON_PATH) != 0) {
            while (path.back() != p) {
                Tell<WATCHED>(watch, data, MOVE_CUT, path.back());
                marks[path.back()] &= static_cast<unsigned char>(~ON_PATH);
                path.pop_back();
            }
        } else {
            marks[p] |= ON_PATH;
            path.push_back(static_cast<std::uint32_t>(p));
        }
        if ((flags[p] & M_BESIDE_FINISH) != 0 && p != start) {
            s->explored = steps;
            s->route = static_cast<long>(path.size()) - 2; /* neither start nor stop */
            s->stop = PosAt(p);
            s->cells.reserve(path.size() - 2);
            for (auto c = path.rbegin() + 1; c != path.rend() - 1; ++c)
                s->cells.push_back(PosAt(*c));
            return;
        }
    }
}

void RunAStar(const t_map &map, std::uint32_t rows, std::uint32_t width, t_search *s, bool *gaveUp,
              t_step_watch watch, void *data)
{
    *gaveUp = false;
    if (watch != nullptr)
        AStarOnMap<true>(map, rows, width, s, watch, data);
    else
        AStarOnMap<false>(map, rows, width, s, nullptr, nullptr);
}

void RunWallFollower(const t_map &map, std::uint32_t /*rows*/, std::uint32_t /*width*/, t_search *s,
                     bool *gaveUp, t_step_watch watch, void *data)
{
    if (watch != nullptr)
        WalkWall<true>(map, s, gaveUp, watch, data);
    else
        WalkWall<false>(map, s, gaveUp, nullptr, nullptr);
}

void RunSearch(const t_grid &grid, t_pos start, std::uint32_t rows, std::uint32_t width,
               t_method search, t_search *s, bool *gaveUp, t_step_watch watch, void *data)
{
    t_map map;
    MakeMap(grid, start, &map);
    SEARCH_TABLE[search].run(map, rows, width, s, gaveUp, watch, data);
}

/* ---- all of it ---- */

/* Measure every figure but the solver's search; the breadth-first one is
 * FindShortest's, searched here or read from reach. */
static void Measure(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, t_bfs *reach,
                    t_figures *f)
{
    *f = t_figures();
    f->start = start;
    MeasureExtent(grid, start, loadedWidth, &f->width, &f->rows);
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
    /* The searches run over the map, each where its row keeps it. */
    for (const t_method_row &row : SEARCH_TABLE) {
        if (row.run == nullptr)
            continue;
        bool gaveUp = false;
        row.run(map, f->rows, f->width, &(f->*row.figures), &gaveUp, nullptr, nullptr);
        if (row.gaveUp != nullptr)
            f->*row.gaveUp = gaveUp;
    }
}

void MeasureMaze(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, t_figures *f)
{
    Measure(grid, start, loadedWidth, nullptr, f);
}

void MeasureSearched(const t_grid &grid, t_pos start, std::uint32_t loadedWidth, t_bfs *reach,
                     t_figures *f)
{
    Measure(grid, start, loadedWidth, reach, f);
}

void JudgeSearches(t_figures *f)
{
    for (const t_method_row &row : SEARCH_TABLE) {
        t_search &s = f->*row.figures;
        s.shortest = s.route >= 0 && s.route == f->shortest;
    }
}

/* One breadth-first search to the end from the start serves the shortest route, the start's
 * part and the free cells it reaches. */
void MeasureLoaded(const t_loaded &maze, t_figures *f)
{
    if (maze.start.x < MAX && maze.start.y < MAX) {
        t_bfs reach;
        reach.order.reserve(CELLS); /* the search's queue: never moved as it grows */
        FindDistances(maze.grid, maze.start, &reach);
        MeasureSearched(maze.grid, maze.start, maze.border.x, &reach, f);
    } else {
        MeasureMaze(maze.grid, maze.start, maze.border.x, f);
    }
    CountEnds(maze.grid, &f->starts, &f->finishes);
    MeasureSolver(f);
    JudgeSearches(f);
}
