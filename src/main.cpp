/* main.cpp -- command-line driver of the maze solver.
 *
 * labirint [MAZE [ROUTE]]: loads MAZE (default "input.txt"), walks it to a
 * cell beside the finish and writes the route to ROUTE (default
 * "output.txt"). Prints nothing on success; on failure prints one message
 * to standard output and returns -1 (maze not loaded), -2 (route not saved,
 * or ROUTE is the maze) or -3 (no route). labirint --help (or -h) and
 * labirint --version, as the only argument, print the usage and the version. */

#include "labirint.h"
#include "platform.h"

#include <string>
#include <vector>

static const char MSG_LOAD[] = "Ошибка загрузки файла. Выход из программы с кодом -1";
static const char MSG_SAVE[] = "Ошибка сохранения файла. Выход из программы с кодом -2";
static const char MSG_NO_ROUTE[] = "Маршрут не найден. Выход из программы с кодом -3";
static const char MSG_USAGE[] =
    "Использование: labirint [ЛАБИРИНТ [МАРШРУТ]]\n"
    "       labirint --help | -h | --version\n"
    "Ищет в лабиринте из файла ЛАБИРИНТ (по умолчанию input.txt) путь от старта \">\"\n"
    "к финишу \"<\" поиском в глубину и записывает маршрут в файл МАРШРУТ (по\n"
    "умолчанию output.txt), по строке \"строка столбец\" на клетку. С тремя\n"
    "аргументами и больше берутся оба имени по умолчанию. Файл лабиринта с именем\n"
    "--help открывается как ./--help.\n"
    "\n"
    "Код выхода: 0 -- маршрут записан, -1 -- лабиринт не загрузился, -2 -- маршрут\n"
    "не записался (или МАРШРУТ -- это файл лабиринта), -3 -- маршрута нет.\n";
static const char MSG_VERSION[] = "labirint " LABIRINT_VERSION "\n";

/* Print text and a line end to standard output; returns status. */
static int Quit(const char *text, int status)
{
    WriteStdout(std::string(text) + "\n");
    return status;
}

/* Choose the file names from the arguments (args[0] is the program), then
 * load, search and save. Returns the exit status. */
static int Run(const std::vector<std::string> &args)
{
    std::string maze;
    std::string route;

    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h" || args[1] == "--version")) {
        /* Text that could not be written is a failed write, as for the route. */
        return WriteStdout(args[1] == "--version" ? MSG_VERSION : MSG_USAGE) ? 0 : -2;
    }

    /* One or two names are taken; any other count means both defaults. */
    if (args.size() == 2 || args.size() == 3) {
        maze = args[1];
        route = args.size() == 3 ? args[2] : "output.txt";
    } else {
        maze = "input.txt";
        route = "output.txt";
    }

    if (Load(maze) < 0)
        return Quit(MSG_LOAD, -1);

    /* Each pass enters a free cell or walls one off, so the loop ends. */
    do {
        Step();
        if (isBlock() && StepBack() < 0)
            return Quit(MSG_NO_ROUTE, -3);
    } while (isFinish());

    /* The route must not replace the maze, by whatever name it is reached. */
    if (isSameFile(route, maze) || Save(route) < 0)
        return Quit(MSG_SAVE, -2);
    return 0;
}

LABIRINT_MAIN(Run)
