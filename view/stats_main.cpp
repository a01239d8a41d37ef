/* stats_main.cpp -- labirint-view --stats [--json] [MAZE] [--svg FILE]:
 * measures the maze, runs the searches on it, prints the figures (as
 * JSON with --json), and with --svg writes its distance map. */

#include "catalogue.h"
#include "driver.h"

#include "cli.h"
#include "grid.h"
#include "view.h"

#include <algorithm>
#include <string>

int RunStats(const t_args &args)
{
    for (auto o : {V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH, V_LOOP})
        if (args.given[o])
            return RefuseArgs(Fill(MSG_STATS_AND, {VIEW_OPTIONS[o].name}));
    if (args.names.size() > 1)
        return RefuseArgs(Fill(MSG_EXTRA, {QuoteName(args.names[1])}));
    const std::string maze = args.names.empty() ? "input.txt" : args.names[0];
    t_outputs outputs;
    static t_loaded loaded; /* 16 KiB of grid: not on the stack */
    if (!ReadOutputs(args, &outputs) || isOutputOverInput(outputs, maze) ||
        LoadMaze(maze, &loaded) != ST_OK)
        return ST_ERROR;

    t_figures figures;
    MeasureLoaded(loaded, &figures);
    return Deliver(ST_OK, args.given[V_JSON] ? DrawJson(figures) : DrawStats(figures), outputs,
                   outputs.list.empty() ? t_picture() : DrawDistanceMap(loaded));
}
