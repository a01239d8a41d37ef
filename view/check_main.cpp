/* check_main.cpp -- labirint-view [MAZE [ROUTE]] [--svg FILE]: loads MAZE
 * (default "input.txt"), reads ROUTE (default "output.txt") as a route file,
 * checks it, prints the maze with the route drawn in it and the verdict, and
 * with --svg writes the picture as SVG. */

#include "catalogue.h"
#include "driver.h"

#include "cli.h"
#include "platform.h"
#include "view.h"

#include <cstddef>
#include <string>
#include <utility>

int RunCheck(const t_args &args)
{
    const std::string maze = args.names.size() > 0 ? args.names[0] : "input.txt";
    const std::string route = args.names.size() > 1 ? args.names[1] : "output.txt";
    t_outputs outputs;
    if (!ReadOutputs(args, &outputs))
        return ST_ERROR;

    /* A picture must not replace an input, by whatever name or link it is
     * reached: the check is on the file itself, before anything is read. */
    if (isOutputOverInput(outputs, maze, &route, MSG_SVG_IS_ROUTE))
        return ST_ERROR;

    static t_loaded loaded; /* 16 KiB of grid: not on the stack */
    if (LoadMaze(maze, &loaded) != ST_OK)
        return ST_ERROR;
    std::string text;
    const int read = ReadFile(route, ROUTE_LIMIT, &text);
    if (read == -2) {
        Complain(Fill(MSG_ROUTE_BIG, {QuoteName(route)}));
        return ST_ERROR;
    }
    if (read < 0) {
        const std::string why = ExplainRead(route);
        Complain(Fill(MSG_ROUTE, {QuoteName(route), why.empty() ? Say(MSG_ROUTE_NOT_READ) : why}));
        return ST_ERROR;
    }

    t_check check;
    ReadRoute(text, &check);
    CheckRoute(loaded, &check);
    t_picture picture = DrawCheck(loaded, check); /* the text and the pictures draw it */
    const std::string drawn = DrawText(loaded, check, picture);
    return Deliver(check.fault == F_NONE ? ST_OK : ST_FAILED, drawn, outputs, std::move(picture));
}

int RunPuzzle(const t_args &args)
{
    for (auto o : {V_STATS, V_JSON, V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH, V_LOOP})
        if (args.given[o])
            return RefuseArgs(Fill(MSG_PUZZLE_AND, {VIEW_OPTIONS[o].name}));
    if (args.names.size() > 1)
        return RefuseArgs(Fill(MSG_PUZZLE_ROUTE, {QuoteName(args.names[1])}));
    const std::string maze = args.names.empty() ? "input.txt" : args.names[0];
    t_outputs outputs;
    if (!ReadOutputs(args, &outputs))
        return ST_ERROR;
    if (outputs.list.empty())
        return RefuseArgs(Say(MSG_PUZZLE_ALONE));
    static t_loaded loaded; /* 16 KiB of grid: not on the stack */
    if (isOutputOverInput(outputs, maze) || LoadMaze(maze, &loaded) != ST_OK)
        return ST_ERROR;
    return Deliver(ST_OK, "", outputs,
                   DrawPuzzle(loaded, isDashName(maze) ? std::string(Say(MSG_PUZZLE_STDIN))
                                                       : QuoteName(maze)));
}
