/* main.cpp -- command-line driver of the maze solver.
 *
 * labirint [MAZE [ROUTE]]: loads MAZE (default "input.txt"), walks it to a
 * cell beside the finish and writes the route to ROUTE (default
 * "output.txt"). Prints nothing on success; on failure prints one message
 * to standard output and returns -1 (maze not loaded), -2 (route not saved)
 * or -3 (no route). */

#include "labirint.h"
#include "platform.h"

#include <iostream>
#include <string>
#include <vector>

static const char MSG_LOAD[] = "Ошибка загрузки файла. Выход из программы с кодом -1";
static const char MSG_SAVE[] = "Ошибка сохранения файла. Выход из программы с кодом -2";
static const char MSG_NO_ROUTE[] = "Маршрут не найден. Выход из программы с кодом -3";

/* Choose the file names from the arguments (args[0] is the program), then
 * load, search and save. Returns the exit status. */
static int Run(const std::vector<std::string> &args)
{
    std::string maze;
    std::string route;

    /* One or two names are taken; any other count means both defaults. */
    if (args.size() == 2 || args.size() == 3) {
        maze = args[1];
        route = args.size() == 3 ? args[2] : "output.txt";
    } else {
        maze = "input.txt";
        route = "output.txt";
    }

    if (Load(maze) < 0) {
        std::cout << MSG_LOAD << std::endl;
        return -1;
    }

    /* Each pass enters a free cell or walls one off, so the loop ends. */
    do {
        Step();
        if (isBlock() && StepBack() < 0) {
            std::cout << MSG_NO_ROUTE << std::endl;
            return -3;
        }
    } while (isFinish());

    if (Save(route) < 0) {
        std::cout << MSG_SAVE << std::endl;
        return -2;
    }
    return 0;
}

LABIRINT_MAIN(Run)
