/* walks.cpp -- the algorithms that grow a maze from the cells it already
 * holds, one cell at a time: the recursive backtracker, Prim's, Wilson's,
 * Aldous-Broder, hunt-and-kill and the growing tree.
 *
 * Each begins with every cell closed. A cell is in the maze once it is
 * open; each step opens the wall between a cell in the maze and one beside
 * it that is not yet, so the cells always form a tree, and every algorithm
 * runs until all cells are in. */

#include "gen.h"

/* Fill out with the cells beside c that are in the maze (open) when open
 * is true, or not yet when it is false, in GetCellNeighbours' order; returns
 * how many. The neighbours' grid cells lie two from c's: one division for all. */
static std::uint32_t GetNeighboursWhere(const t_maze &maze, std::uint32_t c, bool open,
                                        std::uint32_t out[4])
{
    const t_pos p = CellPos(maze, c);
    const std::uint32_t i = p.x / 2; /* c's column and row among the cells */
    const std::uint32_t j = p.y / 2;
    std::uint32_t k = 0;
    /* Keep cell, at (x, y) of the grid, when it is open as asked. */
    auto keep = [&maze, open, out, &k](std::uint32_t cell, std::uint32_t x, std::uint32_t y) {
        if ((maze.grid[y][x] != CH_BLOCK) == open)
            out[k++] = cell;
    };
    if (i > 0)
        keep(c - 1, p.x - 2, p.y);
    if (j > 0)
        keep(c - maze.columns, p.x, p.y - 2);
    if (i + 1 < maze.columns)
        keep(c + 1, p.x + 2, p.y);
    if (j + 1 < maze.rows)
        keep(c + maze.columns, p.x, p.y + 2);
    return k;
}

/* Return a cell drawn from the n in cells. */
static std::uint32_t Pick(t_random *random, const std::uint32_t *cells, std::uint32_t n)
{
    return cells[DrawBelow(random, n)];
}

/* Open a cell drawn from all the maze's cells and return it. */
static std::uint32_t OpenFirst(t_maze *maze, t_random *random)
{
    const std::uint32_t c = DrawBelow(random, maze->columns * maze->rows);
    OpenCell(maze, c);
    return c;
}

/* A walk that goes on into a random closed cell beside it while it can,
 * and backs up its own path, along a stack, to the last cell that can. */
void CarveBacktracker(t_maze *maze, t_random *random)
{
    std::vector<std::uint32_t> stack{OpenFirst(maze, random)};
    while (!stack.empty()) {
        const std::uint32_t c = stack.back();
        std::uint32_t closed[4];
        const std::uint32_t n = GetNeighboursWhere(*maze, c, false, closed);
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const std::uint32_t d = Pick(random, closed, n);
        OpenBetween(maze, c, d);
        stack.push_back(d);
    }
}

/* Prim's, on cells: the frontier holds the closed cells beside the maze; a
 * random one of them joins the maze through a random wall to it. */
void CarvePrim(t_maze *maze, t_random *random)
{
    const std::uint32_t cells = maze->columns * maze->rows;
    std::vector<bool> frontier(cells, false);
    std::vector<std::uint32_t> list;
    std::uint32_t c = OpenFirst(maze, random);
    for (;;) {
        std::uint32_t closed[4];
        const std::uint32_t n = GetNeighboursWhere(*maze, c, false, closed);
        for (std::uint32_t i = 0; i < n; i++) {
            if (!frontier[closed[i]]) {
                frontier[closed[i]] = true;
                list.push_back(closed[i]);
            }
        }
        if (list.empty())
            break;
        const std::size_t k = DrawBelow(random, static_cast<std::uint32_t>(list.size()));
        c = list[k];
        list[k] = list.back();
        list.pop_back();
        std::uint32_t in[4];
        const std::uint32_t m = GetNeighboursWhere(*maze, c, true, in); /* at least one */
        OpenBetween(maze, c, Pick(random, in, m));
    }
}

/* Wilson's: from each cell not yet in the maze, a random walk until it
 * meets the maze, remembering only the last way it left each cell, so that
 * its loops are erased; the walk's path then joins the maze. */
void CarveWilson(t_maze *maze, t_random *random)
{
    const std::uint32_t cells = maze->columns * maze->rows;
    std::vector<bool> in(cells, false);
    std::vector<std::uint32_t> way(cells, 0);
    in[OpenFirst(maze, random)] = true;
    for (std::uint32_t first = 0; first < cells; first++) {
        std::uint32_t c = first;
        while (!in[c]) {
            std::uint32_t next[4];
            const std::uint32_t n = GetCellNeighbours(*maze, c, next);
            way[c] = Pick(random, next, n);
            c = way[c];
        }
        for (c = first; !in[c]; c = way[c]) {
            in[c] = true;
            OpenBetween(maze, c, way[c]);
        }
    }
}

/* Return the cell at index k of a copy of the cells with a border round it. */
static std::uint32_t CellOfCopy(const t_maze &maze, std::size_t k)
{
    const std::size_t span = maze.columns + 2;
    return static_cast<std::uint32_t>((k / span - 1) * maze.columns + k % span - 1);
}

/* Aldous-Broder: a random walk over all the cells, which opens the wall it
 * crosses whenever it enters a cell for the first time. The walk takes a
 * few hundred thousand steps on the largest grid, so each step is a few
 * instructions: the walk goes over a copy of the cells with a border of
 * cells marked outside, and draws its directions two bits at a time, 32
 * from each 64-bit draw (exactly even over four); a direction into the
 * border is drawn again, which leaves each one inside equally likely. */
void CarveAldousBroder(t_maze *maze, t_random *random)
{
    enum : std::uint8_t { NEW, SEEN, OUTSIDE };
    const std::uint32_t span = maze->columns + 2; /* a row of the copy, its border included */
    std::vector<std::uint8_t> state(std::size_t{span} * (maze->rows + 2), OUTSIDE);
    for (std::uint32_t j = 0; j < maze->rows; j++)
        for (std::uint32_t i = 0; i < maze->columns; i++)
            state[std::size_t{j + 1} * span + i + 1] = NEW;
    const std::size_t step[4] = {std::size_t{0} - 1, std::size_t{0} - span, 1, span};

    const std::uint32_t first = OpenFirst(maze, random);
    std::size_t k = std::size_t{first / maze->columns + 1} * span + first % maze->columns + 1;
    state[k] = SEEN;
    std::uint32_t left = maze->columns * maze->rows - 1;
    std::uint64_t bits = 0;
    int draws = 0; /* directions left in bits */
    while (left > 0) {
        if (draws == 0) {
            bits = NextRandom(random);
            draws = 32;
        }
        const std::size_t next = k + step[bits & 3];
        bits >>= 2;
        draws--;
        if (state[next] == OUTSIDE)
            continue;
        if (state[next] == NEW) {
            state[next] = SEEN;
            OpenBetween(maze, CellOfCopy(*maze, k), CellOfCopy(*maze, next));
            left--;
        }
        k = next;
    }
}

/* Hunt-and-kill: a walk into random closed cells; when it is stuck, a hunt
 * row by row from the top for the first closed cell beside the maze, which
 * joins it through a random wall and walks on. Rows above the first that
 * still has a closed cell are not scanned again. */
void CarveHuntAndKill(t_maze *maze, t_random *random)
{
    std::uint32_t c = OpenFirst(maze, random);
    std::uint32_t huntRow = 0;
    for (;;) {
        std::uint32_t cells[4];
        std::uint32_t n = GetNeighboursWhere(*maze, c, false, cells);
        if (n > 0) {
            const std::uint32_t d = Pick(random, cells, n);
            OpenBetween(maze, c, d);
            c = d;
            continue;
        }
        bool found = false;
        bool complete = true; /* every row so far is wholly open */
        for (std::uint32_t j = huntRow; j < maze->rows && !found; j++) {
            for (std::uint32_t i = 0; i < maze->columns && !found; i++) {
                const std::uint32_t e = j * maze->columns + i;
                if (isCellOpen(*maze, e))
                    continue;
                if (complete)
                    huntRow = j;
                complete = false;
                n = GetNeighboursWhere(*maze, e, true, cells);
                if (n > 0) {
                    OpenBetween(maze, e, Pick(random, cells, n));
                    c = e;
                    found = true;
                }
            }
        }
        if (!found)
            return;
    }
}

/* The growing tree: a list of cells that may still grow; each step takes
 * the newest of them half the time and a random one otherwise, and opens
 * it into a random closed cell beside it, which joins the list; a cell
 * with none leaves the list. */
void CarveGrowingTree(t_maze *maze, t_random *random)
{
    std::vector<std::uint32_t> active{OpenFirst(maze, random)};
    while (!active.empty()) {
        const auto size = static_cast<std::uint32_t>(active.size());
        const std::uint32_t k = DrawBelow(random, 2) == 0 ? size - 1 : DrawBelow(random, size);
        const std::uint32_t c = active[k];
        std::uint32_t closed[4];
        const std::uint32_t n = GetNeighboursWhere(*maze, c, false, closed);
        if (n == 0) {
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const std::uint32_t d = Pick(random, closed, n);
        OpenBetween(maze, c, d);
        active.push_back(d);
    }
}
