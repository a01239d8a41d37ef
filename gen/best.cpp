/* best.cpp -- the best of a run of mazes by one of their figures.
 *
 * The mazes come from consecutive seeds (seed, seed + 1, ..., wrapping past
 * the largest), each made exactly as that seed alone makes it, so that the
 * one chosen can be made again from its own seed. The figures are the
 * maze's own (grid/figures.cpp), and the depth-first ones come from the
 * solver's search, run through its library on the maze loaded as it would
 * load the file. Of mazes with the same figure, the first wins. */

#include "gen.h"

#include <sstream>

const char *const METRIC_NAMES[METRICS] = {"shortest", "dead-ends", "junctions", "dfs-passes",
                                           "dfs-detour"};

bool FindMetric(const std::string &name, t_metric *metric)
{
    for (int i = 0; i < METRICS; i++)
        if (name == METRIC_NAMES[i]) {
            *metric = static_cast<t_metric>(i);
            return true;
        }
    return false;
}

long ScoreMaze(const t_maze &maze, t_metric metric)
{
    t_figures f;
    if (metric != METRIC_DFS_PASSES && metric != METRIC_DFS_DETOUR) {
        MeasureMaze(maze.grid, maze.start, maze.width, &f);
        return metric == METRIC_SHORTEST    ? f.shortest
               : metric == METRIC_DEAD_ENDS ? f.deadEnds
                                            : f.junctions;
    }
    static t_grid loaded; /* 16 KiB: not on the stack */
    Reset();
    std::istringstream in(MazeText(maze));
    if (LoadFrom(in) != 0)
        return -1;
    MeasureLoaded(&loaded, &f);
    Reset();
    if (metric == METRIC_DFS_PASSES)
        return f.dfs.explored;
    return f.dfs.route >= 0 && f.shortest >= 0 ? f.dfs.route - f.shortest : -1;
}

std::uint64_t ChooseBest(t_options options, std::uint32_t count, t_metric metric, t_maze *best,
                         long *score)
{
    static t_maze maze; /* 16 KiB of grid: not on the stack */
    std::uint64_t chosen = options.seed;
    *score = 0;
    for (std::uint32_t i = 0; i < count; i++, options.seed++) {
        Generate(options, &maze);
        const long s = ScoreMaze(maze, metric);
        if (i == 0 || s > *score) {
            *score = s;
            chosen = options.seed;
            *best = maze;
        }
    }
    return chosen;
}
