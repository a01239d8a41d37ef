/* best.cpp -- the best of a run of mazes by one of their figures.
 *
 * The mazes come from consecutive seeds (seed, seed + 1, ..., wrapping past
 * the largest), each made exactly as that seed alone makes it, so that the
 * one chosen can be made again from its own seed. The figures are the
 * maze's own (grid/figures.cpp), and the depth-first ones come from the
 * solver's search, run through its library on the maze's rows loaded as it
 * would load the file. Of mazes with the same figure, the first wins, so
 * that a run split in parts and folded in any order picks what one run
 * picks. */

#include "gen.h"

bool FindMetric(const std::string &name, t_metric *metric)
{
    std::size_t row = 0;
    if (!FindRow(METRIC_TABLE, name, &row))
        return false;
    *metric = static_cast<t_metric>(row);
    return true;
}

bool RunSolverOn(const t_maze &maze, const t_guard &guard, t_figures *f)
{
    if (guard.enter != nullptr)
        guard.enter(guard.data);
    Reset();
    const bool loaded = LoadRows(maze.grid, maze.height, maze.width) == 0;
    if (loaded)
        MeasureSolver(f);
    Reset();
    if (guard.leave != nullptr)
        guard.leave(guard.data);
    return loaded;
}

/* Return the shortest route's lines as MeasureMaze finds them: from the
 * search that placed far ends when there was one (the stop beside the
 * finish is a step nearer than the finish, and neither end is a route
 * line), else by a search of its own. */
static long ShortestOf(const t_maze &maze)
{
    if (maze.span >= 0)
        return maze.span <= 1 ? 0 : maze.span - 2;
#ifdef LABIRINT_STATE_PER_THREAD
    static thread_local t_bfs bfs; /* a thread's, kept from maze to maze, as PlaceEnds' */
#else
    t_bfs bfs;
#endif
    return FindShortest(maze.grid, maze.start, &bfs);
}

/* Each figure takes only what it needs: dead ends and junctions a count of
 * each cell's neighbours, the shortest route a search at most, and only the
 * dfs ones the solver's search. */
long ScoreMaze(const t_maze &maze, t_metric metric, const t_guard &guard)
{
    t_figures f;
    if (metric == METRIC_SHORTEST)
        return ShortestOf(maze);
    if (metric == METRIC_DEAD_ENDS || metric == METRIC_JUNCTIONS) {
        f.start = maze.start;
        MeasureExtent(maze.grid, maze.start, maze.width, &f.width, &f.rows);
        CountNodes(maze.grid, &f);
        return metric == METRIC_DEAD_ENDS ? f.deadEnds : f.junctions;
    }
    if (!RunSolverOn(maze, guard, &f))
        return -1;
    if (metric == METRIC_DFS_PASSES)
        return f.dfs.explored;
    const long shortest = ShortestOf(maze);
    return f.dfs.route >= 0 && shortest >= 0 ? f.dfs.route - shortest : -1;
}

void PickNext(const t_options &first, std::uint32_t index, t_metric metric, const t_guard &guard,
              t_maze *scratch, t_pick *pick)
{
    t_options options = first;
    options.seed = first.seed + index; /* past the largest it wraps to 0 */
    Generate(options, scratch);
    t_pick one;
    one.done = 1;
    one.index = index;
    one.seed = options.seed;
    one.score = ScoreMaze(*scratch, metric, guard);
    MergePicks(pick, one);
}

void MergePicks(t_pick *pick, const t_pick &other)
{
    if (other.done == 0)
        return;
    const bool better = pick->done == 0 || other.score > pick->score ||
                        (other.score == pick->score && other.index < pick->index);
    const std::uint32_t done = pick->done + other.done;
    if (better)
        *pick = other;
    pick->done = done;
}
