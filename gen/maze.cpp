/* maze.cpp -- the maze as cells and walls, and what is done to it after an
 * algorithm has carved it: braiding, the start and the finish, its text and
 * the text of its shortest route.
 *
 * Generate draws everything from one generator seeded once, in a fixed
 * order (the algorithm, then the braid, then the ends), so that the seed
 * names the whole maze. */

#include "gen.h"

#include <algorithm>
#include <cstring>

/* ---- cells and walls ---- */

void BeginMaze(t_maze *maze, std::uint32_t width, std::uint32_t height)
{
    maze->width = width;
    maze->height = height;
    maze->columns = (width - 1) / 2; /* an even width leaves one more wall column */
    maze->rows = (height - 1) / 2;
    /* A row at a time, by memset: a byte at a time costs a small maze more than the rest of it. */
    for (std::uint32_t y = 0; y < MAX; y++) {
        const std::uint32_t walls = y < height ? std::min(width, MAX) : 0;
        std::memset(maze->grid[y], CH_BLOCK, walls);
        std::memset(maze->grid[y] + walls, '\0', MAX - walls);
    }
    maze->start = t_pos();
    maze->finish = t_pos();
    maze->span = -1;
}

void RecordStep(t_maze *maze, const t_pos *at, int n, char c)
{
    t_carving *carving = maze->carving;
    bool fresh = true; /* nothing changed yet in this step */
    for (int i = 0; i < n; i++) {
        if (maze->grid[at[i].y][at[i].x] == c)
            continue;
        if (fresh) {
            carving->steps++;
            fresh = false;
        }
        carving->changes.push_back({at[i], c, carving->steps});
    }
}

void KeepAsFirstFrame(t_maze *maze)
{
    if (maze->carving == nullptr)
        return;
    for (t_carve &change : maze->carving->changes)
        change.step = 0;
    maze->carving->steps = 0;
}

/* Return how many of the four characters beside cell c are open (not a wall). */
static std::uint32_t CountOpenSides(const t_maze &maze, std::uint32_t c)
{
    const t_pos p = CellPos(maze, c);
    const char side[4] = {maze.grid[p.y][p.x - 1], maze.grid[p.y - 1][p.x], maze.grid[p.y][p.x + 1],
                          maze.grid[p.y + 1][p.x]};
    std::uint32_t n = 0;
    for (const char s : side)
        if (s != CH_BLOCK && s != '\0')
            n++;
    return n;
}

/* ---- braid ---- */

/* The dead ends are taken in a random order. Each one still a dead end
 * opens a wall to a cell beside it, preferring a cell that is a dead end
 * too, which removes two at once and makes fewer loops; when only one more
 * is to go, it opens to a cell that is not (or waits for a dead end that
 * has one), so that the share removed is the share asked. Every cell has
 * at least two cells beside it (a maze has at least 2 by 2 cells), so a
 * dead end always has a wall to open, and opening one never makes a new
 * dead end: 100 leaves none. */
void Braid(t_maze *maze, t_random *random, std::uint32_t percent)
{
    std::vector<std::uint32_t> dead;
    for (std::uint32_t c = 0; c < maze->columns * maze->rows; c++)
        if (CountOpenSides(*maze, c) == 1)
            dead.push_back(c);
    const std::size_t target = (dead.size() * percent + 50) / 100;
    ShuffleNumbers(random, &dead);
    std::size_t removed = 0;
    for (const std::uint32_t c : dead) {
        if (removed >= target)
            break;
        if (CountOpenSides(*maze, c) != 1)
            continue; /* opened from a dead end beside it */
        std::uint32_t next[4];
        const std::uint32_t n = GetCellNeighbours(*maze, c, next);
        std::uint32_t deadEnds[4];
        std::uint32_t others[4];
        std::uint32_t nDead = 0;
        std::uint32_t nOthers = 0;
        for (std::uint32_t k = 0; k < n; k++) {
            if (isOpenBetween(*maze, c, next[k]))
                continue;
            if (CountOpenSides(*maze, next[k]) == 1)
                deadEnds[nDead++] = next[k];
            else
                others[nOthers++] = next[k];
        }
        if (nDead > 0 && removed + 2 <= target) {
            OpenBetween(maze, c, deadEnds[DrawBelow(random, nDead)]);
            removed += 2;
        } else if (nOthers > 0) {
            OpenBetween(maze, c, others[DrawBelow(random, nOthers)]);
            removed += 1;
        }
    }
}

/* ---- ends ---- */

/* Return the cell last reached by bfs, a breadth-first search from p: the
 * farthest from it (the last of the farthest cells, the passages between
 * cells left out, so that an end is always a cell); its steps from p go to
 * *steps. */
static t_pos FindFarthest(const t_maze &maze, t_pos p, std::int32_t *steps, t_bfs *bfs)
{
    FindDistances(maze.grid, p, bfs);
    *steps = 0;
    for (std::size_t i = bfs->order.size(); i-- > 0;)
        if (bfs->order[i].x % 2 == 1 && bfs->order[i].y % 2 == 1) {
            *steps = bfs->dist[IndexOf(bfs->order[i])];
            return bfs->order[i];
        }
    return p;
}

/* Make bfs, the search from the start that found the far finish before
 * "<" was put there, the search of the maze as it is now, where "<" is not
 * entered: when no cell was queued from the finish (only a cell beside it
 * can have been), the finish alone has to go (every other cell is reached
 * as before, in the same order, by the same steps); otherwise search again.
 * The finish lies near the order's end, where it is looked for. */
static void LeaveFinishOut(const t_maze &maze, t_bfs *bfs)
{
    const std::size_t finish = IndexOf(maze.finish);
    t_pos next[4];
    GetNeighbours(maze.finish, next);
    for (const t_pos &q : next) {
        const std::size_t i = IndexOf(q); /* the finish is a cell: its sides lie in the grid */
        if (bfs->dist[i] == bfs->dist[finish] + 1 && bfs->from[i] == finish) {
            FindDistances(maze.grid, maze.start, bfs);
            return;
        }
    }
    std::size_t at = bfs->order.size();
    while (IndexOf(bfs->order[--at]) != finish) {
    }
    bfs->order.erase(bfs->order.begin() + static_cast<std::ptrdiff_t>(at));
    bfs->dist[finish] = -1;
}

/* far: in a perfect maze the cell farthest from any cell is one end of a
 * longest path, and the cell farthest from that is the other end. In a
 * braided maze the same two searches give a long path, not always the
 * longest. corners: the finish is an opening in the bottom wall below the
 * bottom-right cell; an even height puts one more wall row below the
 * cells, which the opening passes through (its cell there is free). far
 * keeps the steps of the second search from start to finish in span: the
 * shortest route's length, to score a maze by without a search again; and
 * when the maze asks for the search from the start (reach), the second
 * search is that one. */
void PlaceEnds(t_maze *maze, t_random *random, t_ends ends)
{
    const std::uint32_t cells = maze->columns * maze->rows;
    if (ends == E_FAR) {
        std::int32_t steps = 0;
        /* A thread's search kept from maze to maze, as a run's reach is: its memory is not
         * made and cleared whole again for each maze, which a small maze would pay for (a
         * fresh one where threads share the state). */
#ifdef LABIRINT_STATE_PER_THREAD
        static thread_local t_bfs bfs;
#else
        t_bfs bfs;
#endif
        t_bfs *search = maze->reach != nullptr ? maze->reach : &bfs; /* for both */
        maze->start = FindFarthest(*maze, CellPos(*maze, 0), &steps, search);
        maze->finish = FindFarthest(*maze, maze->start, &maze->span, search);
    } else if (ends == E_CORNERS) {
        maze->start = CellPos(*maze, 0);
        maze->finish = CellPos(*maze, cells - 1);
        maze->finish.y++;
        if (maze->height % 2 == 0) {
            maze->grid[maze->finish.y][maze->finish.x] = CH_FREE;
            maze->finish.y++;
        }
    } else {
        const std::uint32_t s = DrawBelow(random, cells);
        std::uint32_t f = DrawBelow(random, cells - 1);
        if (f >= s)
            f++; /* any cell but the start */
        maze->start = CellPos(*maze, s);
        maze->finish = CellPos(*maze, f);
    }
    maze->grid[maze->start.y][maze->start.x] = CH_START;
    maze->grid[maze->finish.y][maze->finish.x] = CH_FINISH;
    if (maze->reach == nullptr)
        return;
    if (ends == E_FAR)
        LeaveFinishOut(*maze, maze->reach);
    else
        FindDistances(maze->grid, maze->start, maze->reach);
}

/* ---- the whole maze ---- */

int Generate(const t_options &options, t_maze *maze)
{
    if (options.width < MIN_SIDE || options.width > MAX || options.height < MIN_SIDE ||
        options.height > MAX || options.braid > 100 || options.algorithm >= ALGORITHM_COUNT ||
        options.ends < 0 || options.ends >= ENDS)
        return -1;
    t_random random;
    SeedRandom(&random, options.seed);
    BeginMaze(maze, options.width, options.height);
    maze->seed = options.seed;
    ALGORITHMS[options.algorithm].carve(maze, &random);
    if (options.braid > 0)
        Braid(maze, &random, options.braid);
    PlaceEnds(maze, &random, options.ends);
    return 0;
}

std::string MazeText(const t_maze &maze)
{
    std::string text;
    text.reserve(std::size_t{maze.width + 1} * maze.height);
    for (std::uint32_t y = 0; y < maze.height; y++) {
        text.append(maze.grid[y], maze.width);
        text += '\n'; /* LF on every platform: the bytes are the same everywhere */
    }
    return text;
}

std::vector<t_pos> SolutionCells(const t_maze &maze)
{
    t_bfs bfs;
    if (FindShortest(maze.grid, maze.start, &bfs) < 0)
        return {};
    return ShortestRoute(bfs);
}

std::string SolutionText(const t_maze &maze)
{
    return RouteText(SolutionCells(maze));
}
