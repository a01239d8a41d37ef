/* carving.cpp -- a maze's carving drawn as an animated SVG, by the toolkit's
 * one SVG writer (pictures.h).
 *
 * The maze is made again from its options and seed with its carving
 * recorded (OpenCell, OpenBetween and CloseBetween note every character
 * they change, a step a call), which makes the same maze. Frame 0 is the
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
#include <vector>

/* The colour of each shade a character of the carving takes. */
enum t_tile { TILE_WALL, TILE_FREE, TILE_START, TILE_FINISH, TILES };
static const char *const TILE_COLOURS[TILES] = {COLOUR_WALL, COLOUR_FREE, COLOUR_START,
                                                COLOUR_FINISH};

/* Return the tile a character of the maze shows as. */
static t_tile TileOf(char c)
{
    switch (c) {
    case CH_FREE:
        return TILE_FREE;
    case CH_START:
        return TILE_START;
    case CH_FINISH:
        return TILE_FINISH;
    default:
        return TILE_WALL;
    }
}

std::string DrawCarvingSvg(const t_options &options, const t_maze &maze, std::uint64_t stepMs)
{
    /* The same maze again, its carving recorded; the grid it starts from. */
    std::vector<t_maze> again(2);
    t_carving carving;
    t_options made = options;
    made.seed = maze.seed;
    again[0].carving = &carving;
    Generate(made, &again[0]);
    t_maze &grid = again[1];
    BeginMaze(&grid, maze.width, maze.height);

    /* Frame 0, then every later change as a change of colour; the rest at the last step. */
    std::vector<t_change> changes;
    std::vector<t_pos> at(1, CellPos(maze, 0));
    for (const t_carve &c : carving.changes) {
        if (c.step == 0) {
            grid.grid[c.at.y][c.at.x] = c.now;
            continue;
        }
        changes.push_back(
            {static_cast<std::uint32_t>(IndexOf(c.at)), c.step, static_cast<char>(TileOf(c.now))});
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
                                   static_cast<char>(TileOf(maze.grid[y][x]))});
        }
    at.push_back(at.back());
    std::stable_sort(changes.begin(), changes.end(),
                     [](const t_change &a, const t_change &b) { return a.cell < b.cell; });

    std::vector<const char *> colours(std::size_t{maze.width} * maze.height);
    for (std::uint32_t y = 0; y < maze.height; y++)
        for (std::uint32_t x = 0; x < maze.width; x++)
            colours[std::size_t{y} * maze.width + x] = TILE_COLOURS[TileOf(grid.grid[y][x])];
    const std::vector<t_meaning> keys = {KEY_WALL, KEY_FREE, KEY_START, KEY_FINISH, KEY_LAST_STEP};
    const std::string title =
        Fill(MSG_CARVING_TITLE,
             {ALGORITHMS[options.algorithm].name, std::to_string(maze.width),
              std::to_string(maze.height), std::to_string(maze.seed), std::to_string(last)});
    t_layout layout = MakeLayout(maze.width, maze.height);
    FitEnds(&layout, maze.grid, maze.start);
    const std::vector<std::string> head = WrapText(title, layout.chars);
    const auto counter = static_cast<std::uint32_t>(head.size());
    layout.lines = counter + 2 + KeyLines(layout, keys.size());
    t_clock clock;
    clock.pace = FramePace(last, stepMs);

    std::string s;
    t_sink sink;
    OpenSvg(&sink, &s, layout, title);
    PutRows(&sink, colours, maze.width, maze.height);
    Put(&sink, "</g>\n<g shape-rendering=\"crispEdges\" fill=\"none\">\n");
    PutChanges(&sink, changes, TILE_COLOURS, clock);
    Put(&sink, "<g><set attributeName=\"visibility\" to=\"hidden\"");
    PutBegin(&sink, clock, last);
    Put(&sink, "/>");
    PutMoving(&sink, at, COLOUR_CURRENT, clock);
    Put(&sink,
        "</g>\n</g>\n<g visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\"");
    PutBegin(&sink, clock, last);
    Put(&sink, "/>\n");
    PutEnds(&sink, layout, maze.grid, maze.start);
    Put(&sink, "</g>\n");
    for (std::uint32_t i = 0; i < counter; i++)
        PutCaption(&sink, layout, i, head[i]);
    PutCounter(&sink, layout, counter, Say(MSG_CARVING_STEP), last, clock);
    PutLineText(&sink, layout, counter + 1, layout.font / 2);
    Put(&sink, " visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\"");
    PutBegin(&sink, clock, last);
    Put(&sink, "/>");
    PutText(&sink, EscapeXml(Say(MSG_CARVING_DONE)));
    Put(&sink, "</text>\n");
    PutKey(&sink, layout, counter + 2, keys);
    CloseSvg(&sink);
    return s;
}
