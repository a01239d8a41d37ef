/* main.cpp -- command-line driver of labirint-view.
 *
 * labirint-view [MAZE [ROUTE]] [--svg FILE]: loads MAZE (default
 * "input.txt") with the solver's loader, reads ROUTE (default "output.txt")
 * as a route file, checks it, and prints the maze with the route drawn in
 * it and a verdict line to standard output; with --svg it also writes the
 * picture to FILE as SVG. Diagnostics go to standard error. Returns 0 when
 * the route is valid, 1 when it is not, 2 when a file cannot be opened, read
 * or written, the maze does not load, or the command line is wrong. */

#include "cli.h"
#include "platform.h"
#include "view.h"

#include <algorithm>
#include <string>
#include <vector>

/* The longest route file read: a valid route has fewer than 128 * 128
 * lines of at most 9 bytes, so anything longer cannot be one. */
constexpr std::size_t ROUTE_LIMIT = 1 << 20;

static const char MSG_USAGE[] =
    "Использование: labirint-view [ЛАБИРИНТ [МАРШРУТ]] [--svg ФАЙЛ]\n"
    "               labirint-view --stats [--json] [ЛАБИРИНТ] [--svg ФАЙЛ]\n"
    "Рисует маршрут из файла МАРШРУТ в лабиринте из файла ЛАБИРИНТ и проверяет,\n"
    "что он ведёт от старта к клетке у финиша. По умолчанию ЛАБИРИНТ -- input.txt,\n"
    "МАРШРУТ -- output.txt.\n"
    "\n"
    "  --svg ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате SVG\n"
    "  --stats      вывести числа лабиринта и сравнить на нём четыре поиска;\n"
    "               с --svg записать карту расстояний от старта\n"
    "  --json       с --stats: вывести числа одним объектом JSON\n"
    "  --help       показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n"
    "\n"
    "Код выхода: 0 -- маршрут верен, 1 -- маршрут неверен, 2 -- файл не открылся\n"
    "или не прочитался, лабиринт не загрузился, SVG не записался или командная\n"
    "строка неверна.\n";
static const char MSG_MAZE[] =
    "лабиринт не загружен (файл не открылся, не прочитался или больше 128 на 128): {}";
static const char MSG_ROUTE[] = "файл маршрута не открылся или не прочитался: {}";
static const char MSG_ROUTE_BIG[] =
    "файл маршрута больше 1 МиБ, такого длинного маршрута не бывает: {}";
static const char MSG_SVG[] = "SVG не записан: {}";
static const char MSG_SVG_IS_MAZE[] = "SVG не записан: {} — это файл лабиринта";
static const char MSG_SVG_IS_ROUTE[] = "SVG не записан: {} — это файл маршрута";
static const char MSG_STDOUT[] = "рисунок не выведен: ошибка записи";

/* The options, in the order of t_args's given and values. */
enum { O_SVG, O_STATS, O_JSON };
static const t_cli CLI = {"labirint-view",
                          LABIRINT_VERSION,
                          MSG_USAGE,
                          {{"--svg", "имя файла"}, {"--stats", nullptr}, {"--json", nullptr}},
                          2};

/* Load MAZE with the solver's loader. Returns 0, or 2 with a diagnostic. */
static int LoadMaze(const std::string &maze)
{
    if (Load(maze) < 0) {
        Complain(Fill(MSG_MAZE, {maze}));
        return S_ERROR;
    }
    return S_OK;
}

/* --stats: measure the maze, run the four searches on it, print the
 * figures (as JSON with --json), and with --svg draw its distance map.
 * Returns the exit status: 0, or 2 when a file or the output fails. */
static int RunStats(const t_args &args)
{
    if (args.names.size() > 1)
        return RefuseArgs(Fill(MSG_EXTRA, {args.names[1]}));
    const std::string maze = args.names.empty() ? "input.txt" : args.names[0];
    const std::string &svg = args.values[O_SVG];
    if (args.given[O_SVG] && isSameFile(svg, maze)) {
        Complain(Fill(MSG_SVG_IS_MAZE, {svg}));
        return S_ERROR;
    }
    if (LoadMaze(maze) != S_OK)
        return S_ERROR;

    /* The searches that only read the maze run on it as loaded; the
     * solver's own marks field, so it runs last. */
    static t_grid loaded;
    std::copy(&field[0][0], &field[0][0] + CELLS, &loaded[0][0]);
    t_figures figures;
    MeasureMaze(loaded, current, &figures);
    MeasureSolver(&figures);
    JudgeSearches(&figures);

    int status = S_OK;
    if (!WriteOut(args.given[O_JSON] ? DrawJson(figures) : DrawStats(figures))) {
        Complain(MSG_STDOUT);
        status = S_ERROR;
    }
    if (args.given[O_SVG] && WriteFile(svg, DrawDistanceMap(loaded, figures.start)) != 0) {
        Complain(Fill(MSG_SVG, {svg}));
        status = S_ERROR;
    }
    return status;
}

/* Load, read, check, draw. Returns the exit status. */
static int Run(const std::vector<std::string> &argv)
{
    t_args args;
    int status = S_OK;
    if (!ParseArgs(CLI, argv, &args, &status))
        return status;
    if (args.given[O_STATS])
        return RunStats(args);
    if (args.given[O_JSON])
        return RefuseArgs(Fill(MSG_ALONE, {"--json", "--stats"}));
    const std::string maze = args.names.size() > 0 ? args.names[0] : "input.txt";
    const std::string route = args.names.size() > 1 ? args.names[1] : "output.txt";
    const std::string &svg = args.values[O_SVG];

    /* The SVG must not replace an input, by whatever name or link it is
     * reached: the check is on the file itself, before anything is read. */
    if (args.given[O_SVG] && (isSameFile(svg, maze) || isSameFile(svg, route))) {
        Complain(Fill(isSameFile(svg, maze) ? MSG_SVG_IS_MAZE : MSG_SVG_IS_ROUTE, {svg}));
        return S_ERROR;
    }

    if (LoadMaze(maze) != S_OK)
        return S_ERROR;
    std::string text;
    const int read = ReadFile(route, ROUTE_LIMIT, &text);
    if (read < 0) {
        Complain(Fill(read == -2 ? MSG_ROUTE_BIG : MSG_ROUTE, {route}));
        return S_ERROR;
    }

    t_check check;
    ReadRoute(text, &check);
    CheckRoute(&check);
    status = check.fault == F_NONE ? S_OK : S_FAILED;

    if (!WriteOut(DrawText(check))) {
        Complain(MSG_STDOUT);
        status = S_ERROR;
    }
    if (args.given[O_SVG] && WriteFile(svg, DrawSvg(check)) != 0) {
        Complain(Fill(MSG_SVG, {svg}));
        status = S_ERROR;
    }
    return status;
}

LABIRINT_MAIN(Run)
