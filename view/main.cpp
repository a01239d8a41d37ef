/* main.cpp -- command-line driver of labirint-view.
 *
 * labirint-view [MAZE [ROUTE]] [--svg FILE]: loads MAZE (default
 * "input.txt") with the solver's loader, reads ROUTE (default "output.txt")
 * as a route file, checks it, and prints the maze with the route drawn in
 * it and a verdict line to standard output; with --svg it also writes the
 * picture to FILE as SVG. Diagnostics go to standard error. Returns 0 when
 * the route is valid, 1 when it is not, 2 when a file cannot be opened, read
 * or written, the maze does not load, or the command line is wrong.
 *
 * labirint-view --stats [MAZE] measures the maze instead, and --replay
 * [MAZE] and --play [MAZE] replay the search (RunReplay, replay_main.cpp). */

#include "cli.h"
#include "platform.h"
#include "view.h"

#include <algorithm>
#include <string>
#include <vector>

/* The longest route file read: a valid route has fewer than 128 * 128
 * lines of at most 9 bytes, so anything longer cannot be one. */
constexpr std::size_t ROUTE_LIMIT = 1 << 20;

static const char MSG_VIEW_USAGE[] =
    "Использование: labirint-view [ЛАБИРИНТ [МАРШРУТ]] [--svg ФАЙЛ]\n"
    "       labirint-view --stats [--json] [ЛАБИРИНТ] [--svg ФАЙЛ]\n"
    "       labirint-view --replay [ЛАБИРИНТ] [--pass N] [--svg ФАЙЛ [--pass-ms МС]]\n"
    "                     [--search dfs|bfs]\n"
    "       labirint-view --play [ЛАБИРИНТ] [--pass-ms МС] [--search dfs|bfs]\n"
    "Рисует маршрут из файла МАРШРУТ в лабиринте из файла ЛАБИРИНТ и проверяет,\n"
    "что он ведёт от старта к клетке у финиша. По умолчанию ЛАБИРИНТ -- input.txt,\n"
    "МАРШРУТ -- output.txt.\n"
    "\n"
    "  --svg ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате SVG\n"
    "  --help       показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n"
    "\n"
    "Числа лабиринта:\n"
    "  --stats          вывести числа лабиринта и сравнить на нём четыре поиска;\n"
    "                   с --svg записать карту расстояний от старта\n"
    "  --json           с --stats: вывести числа одним объектом JSON\n"
    "\n"
    "Повтор поиска, проход за проходом:\n"
    "  --replay         показать поле после прохода N (по умолчанию после последнего)\n"
    "  --pass N         номер прохода; больше последнего -- последний\n"
    "  --svg ФАЙЛ       с --replay: записать весь повтор анимацией SVG\n"
    "  --pass-ms МС     сколько миллисекунд показан каждый проход (1-60000); по\n"
    "                   умолчанию 200, но весь повтор не дольше 30 секунд\n"
    "  --search dfs|bfs поиск в глубину, как у labirint (dfs, по умолчанию), или\n"
    "                   поиск в ширину, который находит кратчайший маршрут (bfs)\n"
    "  --play           проиграть повтор в терминале: пробел -- пауза, n или → --\n"
    "                   проход вперёд, b или ← -- назад, + и - -- быстрее и\n"
    "                   медленнее, Home и End -- первый и последний, q -- выход\n"
    "\n"
    "Код выхода: 0 -- маршрут верен, 1 -- маршрут неверен, 2 -- файл не открылся\n"
    "или не прочитался, лабиринт не загрузился, SVG не записался или командная\n"
    "строка неверна. С --stats: 0 -- числа выведены. С --replay и --play: 0 --\n"
    "поиск дошёл до финиша, 1 -- маршрута нет, 2 -- как выше.\n";
static const char MSG_MAZE[] =
    "лабиринт не загружен (файл не открылся, не прочитался или больше 128 на 128): {}";
static const char MSG_ROUTE[] = "файл маршрута не открылся или не прочитался: {}";
static const char MSG_ROUTE_BIG[] =
    "файл маршрута больше 1 МиБ, такого длинного маршрута не бывает: {}";
static const char MSG_SVG[] = "SVG не записан: {}";
static const char MSG_SVG_IS_MAZE[] = "SVG не записан: {} — это файл лабиринта";
static const char MSG_SVG_IS_ROUTE[] = "SVG не записан: {} — это файл маршрута";
static const char MSG_PICTURE_NOT_WRITTEN[] = "рисунок не выведен: ошибка записи";
static const char MSG_STATS_AND[] = "--stats и {} вместе не указывают: выберите одно";

/* The options, in the order of t_args's given and values. */
enum : std::size_t { V_SVG, V_STATS, V_JSON, V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH };
static const t_cli CLI = {"labirint-view",
                          LABIRINT_VERSION,
                          MSG_VIEW_USAGE,
                          {{"--svg", "имя файла"},
                           {"--stats", nullptr},
                           {"--json", nullptr},
                           {"--replay", nullptr},
                           {"--play", nullptr},
                           {"--pass", "число, номер прохода"},
                           {"--pass-ms", "число миллисекунд"},
                           {"--search", "dfs или bfs"}},
                          2};

/* ---- what every form does ---- */

int LoadMaze(const std::string &maze)
{
    if (Load(maze) < 0) {
        Complain(Fill(MSG_MAZE, {maze}));
        return ST_ERROR;
    }
    return ST_OK;
}

bool isSvgOverMaze(const std::string &svg, const std::string &maze)
{
    if (!isSameFile(svg, maze))
        return false;
    Complain(Fill(MSG_SVG_IS_MAZE, {svg}));
    return true;
}

int Deliver(int status, const std::string &text, const std::string *svgName, const std::string &svg)
{
    if (!WriteOut(text)) {
        Complain(MSG_PICTURE_NOT_WRITTEN);
        status = ST_ERROR;
    }
    if (svgName != nullptr && WriteFile(*svgName, svg) != 0) {
        Complain(Fill(MSG_SVG, {*svgName}));
        status = ST_ERROR;
    }
    return status;
}

/* ---- --stats ---- */

/* Measure the maze, run the four searches on it, print the figures (as
 * JSON with --json), and with --svg draw its distance map. Returns the
 * exit status: 0, or 2 when a file or the output fails. */
static int RunStats(const t_args &args)
{
    for (auto o : {V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH})
        if (args.given[o])
            return RefuseArgs(Fill(MSG_STATS_AND, {CLI.options[o].name}));
    if (args.names.size() > 1)
        return RefuseArgs(Fill(MSG_EXTRA, {args.names[1]}));
    const std::string maze = args.names.empty() ? "input.txt" : args.names[0];
    const std::string &svg = args.values[V_SVG];
    if ((args.given[V_SVG] && isSvgOverMaze(svg, maze)) || LoadMaze(maze) != ST_OK)
        return ST_ERROR;

    /* The searches that only read the maze run on it as loaded; the
     * solver's own marks field, so it runs last. */
    static t_grid loaded;
    std::copy(&field[0][0], &field[0][0] + CELLS, &loaded[0][0]);
    t_figures figures;
    MeasureMaze(loaded, current, &figures);
    MeasurePicture(figures.start, &figures.width, &figures.rows); /* the pictures' rectangle */
    MeasureSolver(&figures);
    JudgeSearches(&figures);
    return Deliver(ST_OK, args.given[V_JSON] ? DrawJson(figures) : DrawStats(figures),
                   args.given[V_SVG] ? &svg : nullptr,
                   args.given[V_SVG] ? DrawDistanceMap(loaded, figures.start) : "");
}

/* ---- --replay and --play ---- */

static int RunReplayArgs(const t_args &args)
{
    t_replay_args replay;
    replay.replay = args.given[V_REPLAY];
    replay.play = args.given[V_PLAY];
    replay.names = args.names;
    replay.hasSvg = args.given[V_SVG];
    replay.svg = args.values[V_SVG];
    replay.hasPass = args.given[V_PASS];
    replay.pass = args.values[V_PASS];
    replay.hasPassMs = args.given[V_PASS_MS];
    replay.passMs = args.values[V_PASS_MS];
    replay.hasSearch = args.given[V_SEARCH];
    replay.search = args.values[V_SEARCH];
    return RunReplay(replay);
}

/* ---- the route checked ---- */

/* Load, read, check, draw. Returns the exit status. */
static int Run(const std::vector<std::string> &argv)
{
    t_args args;
    int status = ST_OK;
    if (!ParseArgs(CLI, argv, &args, &status))
        return status;
    if (args.given[V_STATS])
        return RunStats(args);
    if (args.given[V_JSON])
        return RefuseArgs(Fill(MSG_ALONE, {"--json", "--stats"}));
    for (auto o : {V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH})
        if (args.given[o])
            return RunReplayArgs(args);
    const std::string maze = args.names.size() > 0 ? args.names[0] : "input.txt";
    const std::string route = args.names.size() > 1 ? args.names[1] : "output.txt";
    const std::string &svg = args.values[V_SVG];

    /* The SVG must not replace an input, by whatever name or link it is
     * reached: the check is on the file itself, before anything is read. */
    if (args.given[V_SVG] && (isSvgOverMaze(svg, maze) || isSameFile(svg, route))) {
        if (!isSameFile(svg, maze))
            Complain(Fill(MSG_SVG_IS_ROUTE, {svg}));
        return ST_ERROR;
    }

    if (LoadMaze(maze) != ST_OK)
        return ST_ERROR;
    std::string text;
    const int read = ReadFile(route, ROUTE_LIMIT, &text);
    if (read < 0) {
        Complain(Fill(read == -2 ? MSG_ROUTE_BIG : MSG_ROUTE, {route}));
        return ST_ERROR;
    }

    t_check check;
    ReadRoute(text, &check);
    CheckRoute(&check);
    return Deliver(check.fault == F_NONE ? ST_OK : ST_FAILED, DrawText(check),
                   args.given[V_SVG] ? &svg : nullptr, args.given[V_SVG] ? DrawSvg(check) : "");
}

LABIRINT_MAIN(Run)
