/* check_main.cpp -- labirint-view [MAZE [ROUTE]] [--svg FILE]: loads MAZE
 * (default "input.txt"), reads ROUTE (default "output.txt") as a route file,
 * checks it, prints the maze with the route drawn in it and the verdict, and
 * with --svg writes the picture as SVG. */

#include "driver.h"

#include "cli.h"
#include "platform.h"
#include "view.h"

#include <cstddef>
#include <string>

static const char MSG_ROUTE[] = "файл маршрута не прочитан: {} — {}";
static const char MSG_ROUTE_NOT_READ[] = "ошибка чтения";
static const char MSG_ROUTE_BIG[] =
    "файл маршрута больше 1 МиБ, такого длинного маршрута не бывает: {}";
static const char MSG_SVG_IS_ROUTE[] = "SVG не записан: {} — это файл маршрута";

int RunCheck(const t_args &args)
{
    const std::string maze = args.names.size() > 0 ? args.names[0] : "input.txt";
    const std::string route = args.names.size() > 1 ? args.names[1] : "output.txt";
    const std::string &svg = args.values[V_SVG];

    /* The SVG must not replace an input, by whatever name or link it is
     * reached: the check is on the file itself, before anything is read. */
    if (args.given[V_SVG] && !isDashName(svg)) {
        if (isSvgOverMaze(svg, maze))
            return ST_ERROR;
        if (isSameFile(svg, route)) {
            Complain(Fill(MSG_SVG_IS_ROUTE, {QuoteName(svg)}));
            return ST_ERROR;
        }
    }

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
        Complain(Fill(MSG_ROUTE, {QuoteName(route), why.empty() ? MSG_ROUTE_NOT_READ : why}));
        return ST_ERROR;
    }

    t_check check;
    ReadRoute(text, &check);
    CheckRoute(loaded, &check);
    const t_picture picture = DrawCheck(loaded, check); /* the text and the SVG draw it */
    return Deliver(check.fault == F_NONE ? ST_OK : ST_FAILED, DrawText(loaded, check, picture),
                   args.given[V_SVG] ? &svg : nullptr, args.given[V_SVG] ? WriteSvg(picture) : "");
}
