/* carving.cpp -- a maze's carving as an animated picture (pictures.h), which
 * the writers draw.
 *
 * The maze is made with its carving recorded (OpenCell, OpenBetween and
 * CloseBetween note every character they change, a step a call), which
 * makes the same maze as without: it is made once. Frame 0 is the
 * grid the algorithm starts from: all walls, or division's open room. Frame
 * k shows the changes of steps 1 to k; the last frame adds whatever the
 * steps left different from the maze itself (the start and the finish), so
 * that it is the maze exactly. A square marks where the last step carved,
 * and the ends' marks show in the last frame. */

#include "catalogue.h"
#include "gen.h"
#include "pictures.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/* Return the shade a character of the maze shows as. */
static t_shade ShadeOfTile(char c)
{
    switch (c) {
    case CH_FREE:
        return SHADE_FREE;
    case CH_START:
        return SHADE_START;
    case CH_FINISH:
        return SHADE_FINISH;
    default:
        return SHADE_WALL;
    }
}

t_picture DrawCarving(const t_options &options, const t_maze &maze, const t_carving &carving,
                      std::uint64_t stepMs)
{
    /* The grid the carving starts from (16 KiB: not on the stack). */
    std::vector<t_maze> begun(1);
    t_maze &grid = begun[0];
    BeginMaze(&grid, maze.width, maze.height);

    /* Frame 0, then every later change as a change of colour; the rest at the last step. */
    std::vector<t_change> changes;
    std::vector<t_pos> at(1, CellPos(maze, 0));
    for (const t_carve &c : carving.changes) {
        if (c.step == 0) {
            grid.grid[c.at.y][c.at.x] = c.now;
            continue;
        }
        changes.push_back({static_cast<std::uint32_t>(IndexOf(c.at)), c.step,
                           static_cast<char>(ShadeOfTile(c.now))});
        at.resize(c.step + 1, c.at);
        at[c.step] = c.at;
    }
    std::vector<char> shown(&grid.grid[0][0], &grid.grid[0][0] + CELLS); /* after the steps */
    for (const t_carve &c : carving.changes)
        shown[IndexOf(c.at)] = c.now;
    const std::size_t last = at.size();
    for (std::uint32_t y = 0; y < maze.height; y++)
        for (std::uint32_t x = 0; x < maze.width; x++) {
            const std::size_t i = std::size_t{y} * MAX + x;
            if (shown[i] != maze.grid[y][x])
                changes.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(last),
                                   static_cast<char>(ShadeOfTile(maze.grid[y][x]))});
        }
    at.push_back(at.back());
    std::stable_sort(changes.begin(), changes.end(),
                     [](const t_change &a, const t_change &b) { return a.cell < b.cell; });

    t_picture pic = MakePicture(maze.width, maze.height);
    for (std::uint32_t y = 0; y < maze.height; y++)
        for (std::uint32_t x = 0; x < maze.width; x++)
            pic.cells[std::size_t{y} * maze.width + x] = ShadeOfTile(grid.grid[y][x]);
    MarkEnds(&pic, maze.grid, maze.start);
    pic.legend = {LEGEND_WALL, LEGEND_FREE, LEGEND_START, LEGEND_FINISH, LEGEND_LAST_STEP};
    pic.title = Fill(MSG_CARVING_TITLE, {ALGORITHMS[options.algorithm].name,
                                         std::to_string(maze.width), std::to_string(maze.height),
                                         std::to_string(maze.seed), std::to_string(last)});
    pic.lines = {
        {LINE_CAPTION, pic.title},
        {LINE_COUNTER, Say(MSG_CARVING_STEP)},
        {LINE_LAST, Say(MSG_CARVING_DONE)},
    };
    pic.animated = true;
    pic.animation.last = last;
    pic.animation.changes = std::move(changes);
    pic.animation.at = std::move(at);
    pic.animation.clock.pace = FramePace(last, stepMs);
    pic.animation.endsAtLast = true;
    return pic;
}
