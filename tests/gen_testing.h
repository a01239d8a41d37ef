/* gen_testing.h -- what labirint-gen's unit tests share. */

#ifndef GEN_TESTING_H
#define GEN_TESTING_H

#include "gen.h"

#include <cstdint>
#include <memory>

/* The options of one maze; braid and ends as labirint-gen's defaults. */
inline t_options Options(std::size_t algorithm, std::uint32_t width, std::uint32_t height,
                         std::uint64_t seed, std::uint32_t braid = 0, t_ends ends = E_FAR)
{
    t_options o;
    o.algorithm = algorithm;
    o.width = width;
    o.height = height;
    o.seed = seed;
    o.braid = braid;
    o.ends = ends;
    return o;
}

/* Return how many cells (">" and "<" cells too) have exactly one open side, a wall or the
 * grid's edge on the other three: the tests' own count of a maze's dead ends. */
inline std::uint32_t CountDeadEnds(const t_maze &maze)
{
    std::uint32_t n = 0;
    for (std::uint32_t c = 0; c < maze.columns * maze.rows; c++) {
        const t_pos p = CellPos(maze, c);
        std::uint32_t open = 0;
        for (const char side : {maze.grid[p.y][p.x - 1], maze.grid[p.y - 1][p.x],
                                maze.grid[p.y][p.x + 1], maze.grid[p.y + 1][p.x]})
            if (side != CH_BLOCK && side != '\0')
                open++;
        if (open == 1)
            n++;
    }
    return n;
}

/* Make count mazes from options.seed on, one at a time, and make the one with the highest
 * figure (of equal figures the first) into *best, its figure in *score: returns its seed. The
 * tests' oracle for the runs of --best-of in chunks on threads. */
inline std::uint64_t ChooseBest(t_options options, std::uint32_t count, t_metric metric,
                                t_maze *best, long *score)
{
    const std::unique_ptr<t_maze> maze(new t_maze); /* 16 KiB of grid: not on the stack */
    t_pick pick;
    for (std::uint32_t i = 0; i < count; i++)
        PickNext(options, i, metric, t_guard(), maze.get(), &pick);
    options.seed = pick.seed;
    Generate(options, best);
    *score = pick.score;
    return pick.seed;
}

#endif
