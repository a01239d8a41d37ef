/* main.cpp -- labirint-view's usage and the choice of its form.
 *
 * labirint-view [MAZE [ROUTE]] [--svg FILE] checks a route and draws it
 * (RunCheck), --stats [MAZE] measures the maze (RunStats), and --replay
 * [MAZE] and --play [MAZE] replay the search (RunReplay). Diagnostics go to
 * standard error. Returns 0 when the route is valid, 1 when it is not, 2
 * when a file cannot be opened, read or written, the maze does not load, or
 * the command line is wrong. */

#include "cli.h"
#include "driver.h"
#include "platform.h"

#include <string>
#include <vector>

/* The usage, "{}" filled by MakeUsage with the --search entry. */
static const char MSG_VIEW_USAGE[] =
    "Использование: labirint-view [ЛАБИРИНТ [МАРШРУТ]] [--svg ФАЙЛ] [--png ФАЙЛ]\n"
    "                     [--cell ПИКС]\n"
    "       labirint-view --stats [--json] [ЛАБИРИНТ] [--svg ФАЙЛ] [--png ФАЙЛ]\n"
    "                     [--cell ПИКС]\n"
    "       labirint-view --replay [ЛАБИРИНТ] [--pass N] [--svg ФАЙЛ [--pass-ms МС]\n"
    "                     [--loop]] [--png ФАЙЛ] [--gif ФАЙЛ] [--cell ПИКС]\n"
    "                     [--search ПОИСК]\n"
    "       labirint-view --play [ЛАБИРИНТ] [--pass-ms МС] [--search ПОИСК]\n"
    "       labirint-view --puzzle [ЛАБИРИНТ] [--svg ФАЙЛ] [--png ФАЙЛ] [--cell ПИКС]\n"
    "Рисует маршрут из файла МАРШРУТ в лабиринте из файла ЛАБИРИНТ и проверяет,\n"
    "что он ведёт от старта к клетке у финиша. По умолчанию ЛАБИРИНТ -- input.txt,\n"
    "МАРШРУТ -- output.txt. ЛАБИРИНТ \"-\" -- стандартный ввод, а --svg - пишет SVG\n"
    "на стандартный вывод вместо текста (--png - -- PNG).\n"
    "\n"
    "  --svg ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате SVG\n"
    "  --png ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате PNG; с --replay --\n"
    "               поле после последнего прохода\n"
    "  --cell ПИКС  с --svg, --png или --gif: сторона клетки в пикселях (1-64); по\n"
    "               умолчанию от 4 до 32, чтобы лабиринт занял до 640 пикселей\n"
    "  -h, --help   показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n"
    "  --puzzle     нарисовать только лабиринт, для решения на бумаге: без маршрута\n"
    "               и вердикта, под ним имя файла; МАРШРУТ не читается\n"
    "\n"
    "Числа лабиринта:\n"
    "  --stats          вывести числа лабиринта и сравнить на нём пять поисков;\n"
    "                   с --svg записать карту расстояний от старта\n"
    "  --json           с --stats: вывести числа одним объектом JSON\n"
    "\n"
    "Повтор поиска, проход за проходом:\n"
    "  --replay         показать поле после прохода N (по умолчанию после последнего)\n"
    "  --pass N         номер прохода; больше последнего -- последний\n"
    "  --svg ФАЙЛ       с --replay: записать весь повтор анимацией SVG\n"
    "  --pass-ms МС     сколько миллисекунд показан каждый проход (1-60000); по\n"
    "                   умолчанию 200, но весь повтор не дольше 30 секунд\n"
    "  --loop           с --svg: играть повтор снова и снова, с паузой на последнем\n"
    "  --gif ФАЙЛ       с --replay: записать весь повтор анимацией GIF, кадры не\n"
    "                   короче 20 мс, последний проход -- ещё 2 секунды, по кругу\n"
    "{}"
    "  --play           проиграть повтор в терминале: пробел -- пауза, n или → --\n"
    "                   проход вперёд, b или ← -- назад, + и - -- быстрее и\n"
    "                   медленнее, Home и End -- первый и последний, q или Esc --\n"
    "                   выход\n"
    "\n"
    "Код выхода: 0 -- маршрут верен, 1 -- маршрут неверен, 2 -- файл не открылся\n"
    "или не прочитался, лабиринт не загрузился, рисунок не записался или командная\n"
    "строка неверна. С --stats: 0 -- числа выведены. С --replay и --play: 0 --\n"
    "поиск дошёл до финиша, 1 -- маршрута нет, 2 -- как выше.\n";

static const char MSG_SEARCH_ENTRY[] = "{}: те же пять, что сравнивает --stats";
static const char MSG_SEARCH_CHOICE[] = "{} ({})";
static const char MSG_SEARCH_DEFAULT[] = "{}, по умолчанию";

/* Return the usage, the searches in it from --search's choices: "words (name)" each. */
static std::string MakeUsage()
{
    const std::vector<t_choice> &choices = VIEW_OPTIONS[V_SEARCH].choices;
    std::vector<std::string> named;
    for (std::size_t i = 0; i < choices.size(); i++) {
        const std::string name =
            i == 0 ? Fill(MSG_SEARCH_DEFAULT, {choices[i].name}) : choices[i].name;
        named.push_back(Fill(MSG_SEARCH_CHOICE, {choices[i].words, name}));
    }
    const std::string entry = Fill(MSG_SEARCH_ENTRY, {JoinList(named, ", ", " или ")});
    return Fill(MSG_VIEW_USAGE, {UsageEntry("  --search ПОИСК", UsageWords(entry), 19)});
}

/* Parse the command line and run the form it asks for. Returns the exit status. */
static int Run(const std::vector<std::string> &argv)
{
    static const t_cli CLI = {"labirint-view", LABIRINT_VERSION, MakeUsage,
                              std::vector<t_option>(VIEW_OPTIONS, VIEW_OPTIONS + V_OPTIONS), 2};
    t_args args;
    int status = ST_OK;
    if (!ParseArgs(CLI, argv, &args, &status))
        return status;
    if (args.given[V_PUZZLE])
        return RunPuzzle(args);
    if (args.given[V_STATS])
        return RunStats(args);
    if (args.given[V_JSON])
        return RefuseArgs(Fill(MSG_ALONE, {"--json", "--stats"}));
    for (auto o : {V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH, V_LOOP})
        if (args.given[o])
            return RunReplay(args);
    return RunCheck(args);
}

/* Run, ending quietly with 141 once the reader of standard output has gone, whichever output
 * found it gone. Returns the exit status. */
static int RunAll(const std::vector<std::string> &argv)
{
    return EndRun(Run(argv));
}

LABIRINT_MAIN(RunAll)
