/* sets.cpp -- the algorithms that do not walk: Kruskal's joins sets of
 * cells wall by wall, Eller's and the sidewinder go row by row, the binary
 * tree cell by cell, and recursive division adds walls to an open room.
 *
 * Each begins with every cell closed and leaves every cell open, joined
 * into one tree. */

#include "gen.h"

/* Return the cell at column i, row j. */
static std::uint32_t CellNumber(const t_maze &maze, std::uint32_t i, std::uint32_t j)
{
    return j * maze.columns + i;
}

/* Return the set that c belongs to, halving the path to it on the way. */
static std::uint32_t FindSet(std::vector<std::uint32_t> *parent, std::uint32_t c)
{
    std::vector<std::uint32_t> &p = *parent;
    while (p[c] != c) {
        p[c] = p[p[c]];
        c = p[c];
    }
    return c;
}

/* Kruskal's: every wall between two cells, in a random order, is opened
 * when the cells on its sides are not yet joined. A wall is numbered 2c
 * (right of cell c) or 2c + 1 (below it). */
void CarveKruskal(t_maze *maze, t_random *random)
{
    const std::uint32_t cells = maze->columns * maze->rows;
    std::vector<std::uint32_t> parent(cells);
    std::vector<std::uint32_t> walls;
    for (std::uint32_t j = 0; j < maze->rows; j++) {
        for (std::uint32_t i = 0; i < maze->columns; i++) {
            const std::uint32_t c = CellNumber(*maze, i, j);
            parent[c] = c;
            if (i + 1 < maze->columns)
                walls.push_back(2 * c);
            if (j + 1 < maze->rows)
                walls.push_back(2 * c + 1);
        }
    }
    ShuffleNumbers(random, &walls);
    for (const std::uint32_t w : walls) {
        const std::uint32_t a = w / 2;
        const std::uint32_t b = w % 2 == 0 ? a + 1 : a + maze->columns;
        const std::uint32_t sa = FindSet(&parent, a);
        const std::uint32_t sb = FindSet(&parent, b);
        if (sa != sb) {
            parent[sa] = sb;
            OpenBetween(maze, a, b);
        }
    }
}

/* Eller's, one row at a time, keeping only that row's sets: cells beside
 * each other in different sets are joined at random; then every set opens
 * down from at least one of its cells (a random one, and each other cell
 * by a coin); the cells of the next row that no wall opened into start
 * sets of their own. The last row joins every set that is still apart. */
void CarveEller(t_maze *maze, t_random *random)
{
    const std::uint32_t columns = maze->columns;
    std::vector<std::uint32_t> set(columns);
    std::uint32_t label = 0;
    for (std::uint32_t &s : set)
        s = label++;
    for (std::uint32_t j = 0; j < maze->rows; j++) {
        const bool last = j + 1 == maze->rows;
        for (std::uint32_t i = 0; i < columns; i++)
            OpenCell(maze, CellNumber(*maze, i, j));
        for (std::uint32_t i = 0; i + 1 < columns; i++) {
            if (set[i] == set[i + 1] || (!last && DrawBelow(random, 2) == 0))
                continue;
            OpenBetween(maze, CellNumber(*maze, i, j), CellNumber(*maze, i + 1, j));
            const std::uint32_t old = set[i + 1];
            for (std::uint32_t &s : set)
                if (s == old)
                    s = set[i];
        }
        if (last)
            break;
        std::vector<bool> done(columns, false);
        std::vector<bool> down(columns, false);
        for (std::uint32_t i = 0; i < columns; i++) {
            if (done[i])
                continue;
            std::vector<std::uint32_t> members;
            for (std::uint32_t k = i; k < columns; k++) {
                if (set[k] == set[i]) {
                    members.push_back(k);
                    done[k] = true;
                }
            }
            ShuffleNumbers(random, &members);
            for (std::size_t m = 0; m < members.size(); m++) {
                if (m > 0 && DrawBelow(random, 2) == 0)
                    continue;
                OpenBetween(maze, CellNumber(*maze, members[m], j),
                            CellNumber(*maze, members[m], j + 1));
                down[members[m]] = true;
            }
        }
        for (std::uint32_t i = 0; i < columns; i++)
            if (!down[i])
                set[i] = label++;
    }
}

/* The sidewinder: the top row is one corridor; in each row below, a run of
 * cells grows to the right by a coin, and when it stops (always at the
 * right wall) one random cell of the run opens up. */
void CarveSidewinder(t_maze *maze, t_random *random)
{
    for (std::uint32_t i = 0; i + 1 < maze->columns; i++)
        OpenBetween(maze, CellNumber(*maze, i, 0), CellNumber(*maze, i + 1, 0));
    for (std::uint32_t j = 1; j < maze->rows; j++) {
        std::uint32_t run = 0; /* the run's first column */
        for (std::uint32_t i = 0; i < maze->columns; i++) {
            const std::uint32_t c = CellNumber(*maze, i, j);
            if (i + 1 < maze->columns && DrawBelow(random, 2) == 0) {
                OpenBetween(maze, c, c + 1);
                continue;
            }
            const std::uint32_t k = run + DrawBelow(random, i - run + 1);
            OpenBetween(maze, CellNumber(*maze, k, j), CellNumber(*maze, k, j - 1));
            run = i + 1;
        }
    }
}

/* The binary tree: every cell opens either up or right, by a coin; the top
 * row can only open right and the right column only up, so both are
 * corridors, and the top-right cell opens neither way. */
void CarveBinaryTree(t_maze *maze, t_random *random)
{
    for (std::uint32_t j = 0; j < maze->rows; j++) {
        for (std::uint32_t i = 0; i < maze->columns; i++) {
            const std::uint32_t c = CellNumber(*maze, i, j);
            std::uint32_t ways[2];
            std::uint32_t n = 0;
            if (j > 0)
                ways[n++] = c - maze->columns;
            if (i + 1 < maze->columns)
                ways[n++] = c + 1;
            if (n == 0)
                OpenCell(maze, c);
            else
                OpenBetween(maze, c, ways[DrawBelow(random, n)]);
        }
    }
}

/* A room of the division: cells i to i + w - 1 of rows j to j + h - 1. */
struct t_room {
    std::uint32_t i, j, w, h;
};

/* Recursive division: the maze starts as one open room; a room two or more
 * cells each way is split by a wall across it with one random gap, across
 * its longer side (either way, by a coin, when it is square), at a random
 * place; then each half is divided in turn (a stack, not recursion). */
void CarveDivision(t_maze *maze, t_random *random)
{
    for (std::uint32_t j = 0; j < maze->rows; j++) {
        for (std::uint32_t i = 0; i < maze->columns; i++) {
            OpenCell(maze, CellNumber(*maze, i, j));
            if (i + 1 < maze->columns)
                OpenBetween(maze, CellNumber(*maze, i, j), CellNumber(*maze, i + 1, j));
            if (j + 1 < maze->rows)
                OpenBetween(maze, CellNumber(*maze, i, j), CellNumber(*maze, i, j + 1));
        }
    }
    KeepAsFirstFrame(maze); /* its carving shows the walls built in the open room */
    std::vector<t_room> stack{{0, 0, maze->columns, maze->rows}};
    while (!stack.empty()) {
        const t_room r = stack.back();
        stack.pop_back();
        if (r.w < 2 || r.h < 2)
            continue;
        const bool across = r.w < r.h || (r.w == r.h && DrawBelow(random, 2) == 0);
        if (across) { /* a wall below row r.j + k, from left to right */
            const std::uint32_t k = DrawBelow(random, r.h - 1);
            const std::uint32_t gap = r.i + DrawBelow(random, r.w);
            for (std::uint32_t i = r.i; i < r.i + r.w; i++)
                if (i != gap)
                    CloseBetween(maze, CellNumber(*maze, i, r.j + k),
                                 CellNumber(*maze, i, r.j + k + 1));
            stack.push_back({r.i, r.j, r.w, k + 1});
            stack.push_back({r.i, r.j + k + 1, r.w, r.h - k - 1});
        } else { /* a wall right of column r.i + k, from top to bottom */
            const std::uint32_t k = DrawBelow(random, r.w - 1);
            const std::uint32_t gap = r.j + DrawBelow(random, r.h);
            for (std::uint32_t j = r.j; j < r.j + r.h; j++)
                if (j != gap)
                    CloseBetween(maze, CellNumber(*maze, r.i + k, j),
                                 CellNumber(*maze, r.i + k + 1, j));
            stack.push_back({r.i, r.j, k + 1, r.h});
            stack.push_back({r.i + k + 1, r.j, r.w - k - 1, r.h});
        }
    }
}
