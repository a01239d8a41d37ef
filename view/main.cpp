/* main.cpp -- command-line driver of labirint-view.
 *
 * labirint-view [MAZE [ROUTE]] [--svg FILE]: loads MAZE (default
 * "input.txt") with the solver's loader, reads ROUTE (default "output.txt")
 * as a route file, checks it, and prints the maze with the route drawn in
 * it and a verdict line to standard output; with --svg it also writes the
 * picture to FILE as SVG. Diagnostics go to standard error. Returns 0 when
 * the route is valid, 1 when it is not, 2 when a file cannot be opened, read
 * or written, the maze does not load, or the command line is wrong. */

#include "view.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

enum { S_VALID = 0, S_INVALID = 1, S_ERROR = 2 };

/* The longest route file read: a valid route has fewer than 128 * 128
 * lines of at most 9 bytes, so anything longer cannot be one. */
constexpr std::size_t ROUTE_LIMIT = 1 << 20;

/* The texts are spelled as UTF-8 byte escapes so that no compiler's source
 * or execution character set can change them. */

/*
 * Использование: labirint-view [ЛАБИРИНТ [МАРШРУТ]] [--svg ФАЙЛ]
 * Рисует маршрут из файла МАРШРУТ в лабиринте из файла ЛАБИРИНТ и проверяет,
 * что он ведёт от старта к клетке у финиша. По умолчанию ЛАБИРИНТ -- input.txt,
 * МАРШРУТ -- output.txt.
 *
 *   --svg ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате SVG
 *   --help       показать эту справку и выйти
 *   --version    показать версию и выйти
 *
 * Код выхода: 0 -- маршрут верен, 1 -- маршрут неверен, 2 -- файл не открылся
 * или не прочитался, лабиринт не загрузился, SVG не записался или командная
 * строка неверна.
 */
static const char USAGE[] =
    "\xD0\x98\xD1\x81\xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD0\xBD\xD0"
    "\xB8\xD0\xB5: "
    "labirint-view [\xD0\x9B\xD0\x90\xD0\x91\xD0\x98\xD0\xA0\xD0\x98\xD0\x9D\xD0\xA2 "
    "[\xD0\x9C\xD0\x90\xD0\xA0\xD0\xA8\xD0\xA0\xD0\xA3\xD0\xA2]] "
    "[--svg \xD0\xA4\xD0\x90\xD0\x99\xD0\x9B]\n"
    "\xD0\xA0\xD0\xB8\xD1\x81\xD1\x83\xD0\xB5\xD1\x82 "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 "
    "\xD0\xB8\xD0\xB7 \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB0 "
    "\xD0\x9C\xD0\x90\xD0\xA0\xD0\xA8\xD0\xA0\xD0\xA3\xD0\xA2 "
    "\xD0\xB2 \xD0\xBB\xD0\xB0\xD0\xB1\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBD\xD1\x82\xD0\xB5 "
    "\xD0\xB8\xD0\xB7 \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB0 "
    "\xD0\x9B\xD0\x90\xD0\x91\xD0\x98\xD0\xA0\xD0\x98\xD0\x9D\xD0\xA2 "
    "\xD0\xB8 \xD0\xBF\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8F\xD0\xB5\xD1\x82,\n"
    "\xD1\x87\xD1\x82\xD0\xBE \xD0\xBE\xD0\xBD \xD0\xB2\xD0\xB5\xD0\xB4\xD1\x91\xD1\x82 "
    "\xD0\xBE\xD1\x82 \xD1\x81\xD1\x82\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 "
    "\xD0\xBA \xD0\xBA\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB5 "
    "\xD1\x83 \xD1\x84\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x88\xD0\xB0. "
    "\xD0\x9F\xD0\xBE \xD1\x83\xD0\xBC\xD0\xBE\xD0\xBB\xD1\x87\xD0\xB0\xD0\xBD\xD0\xB8\xD1\x8E "
    "\xD0\x9B\xD0\x90\xD0\x91\xD0\x98\xD0\xA0\xD0\x98\xD0\x9D\xD0\xA2 "
    "-- input.txt,\n"
    "\xD0\x9C\xD0\x90\xD0\xA0\xD0\xA8\xD0\xA0\xD0\xA3\xD0\xA2 "
    "-- output.txt.\n"
    "\n"
    "  --svg \xD0\xA4\xD0\x90\xD0\x99\xD0\x9B   "
    "\xD0\xB7\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x81\xD0\xB0\xD1\x82\xD1\x8C "
    "\xD1\x80\xD0\xB8\xD1\x81\xD1\x83\xD0\xBD\xD0\xBE\xD0\xBA "
    "\xD0\xB5\xD1\x89\xD1\x91 \xD0\xB8 \xD0\xB2 \xD0\xA4\xD0\x90\xD0\x99\xD0\x9B, "
    "\xD0\xB2 \xD1\x84\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0\xD1\x82\xD0\xB5 "
    "SVG\n"
    "  --help       \xD0\xBF\xD0\xBE\xD0\xBA\xD0\xB0\xD0\xB7\xD0\xB0\xD1\x82\xD1\x8C "
    "\xD1\x8D\xD1\x82\xD1\x83 \xD1\x81\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD1\x83 "
    "\xD0\xB8 \xD0\xB2\xD1\x8B\xD0\xB9\xD1\x82\xD0\xB8\n"
    "  --version    \xD0\xBF\xD0\xBE\xD0\xBA\xD0\xB0\xD0\xB7\xD0\xB0\xD1\x82\xD1\x8C "
    "\xD0\xB2\xD0\xB5\xD1\x80\xD1\x81\xD0\xB8\xD1\x8E \xD0\xB8 "
    "\xD0\xB2\xD1\x8B\xD0\xB9\xD1\x82\xD0\xB8\n"
    "\n"
    "\xD0\x9A\xD0\xBE\xD0\xB4 \xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4\xD0\xB0: "
    "0 -- \xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 "
    "\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBD, 1 -- "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 "
    "\xD0\xBD\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBD, "
    "2 -- \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB \xD0\xBD\xD0\xB5 "
    "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD0\xBB\xD1\x81\xD1\x8F\n"
    "\xD0\xB8\xD0\xBB\xD0\xB8 \xD0\xBD\xD0\xB5 "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD1\x87\xD0\xB8\xD1\x82\xD0\xB0\xD0\xBB\xD1\x81\xD1\x8F, "
    "\xD0\xBB\xD0\xB0\xD0\xB1\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBD\xD1\x82 "
    "\xD0\xBD\xD0\xB5 "
    "\xD0\xB7\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xB8\xD0\xBB\xD1\x81\xD1\x8F, "
    "SVG \xD0\xBD\xD0\xB5 \xD0\xB7\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x81\xD0\xB0\xD0\xBB\xD1\x81\xD1\x8F "
    "\xD0\xB8\xD0\xBB\xD0\xB8 "
    "\xD0\xBA\xD0\xBE\xD0\xBC\xD0\xB0\xD0\xBD\xD0\xB4\xD0\xBD\xD0\xB0\xD1\x8F\n"
    "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 "
    "\xD0\xBD\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBD\xD0\xB0.\n";

/* "лабиринт не загружен (файл не открылся, не прочитался или больше 128 на 128): " */
static const char M_MAZE[] =
    "\xD0\xBB\xD0\xB0\xD0\xB1\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBD\xD1\x82 "
    "\xD0\xBD\xD0\xB5 \xD0\xB7\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB6\xD0\xB5\xD0\xBD "
    "(\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB \xD0\xBD\xD0\xB5 "
    "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD0\xBB\xD1\x81\xD1\x8F, "
    "\xD0\xBD\xD0\xB5 "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD1\x87\xD0\xB8\xD1\x82\xD0\xB0\xD0\xBB\xD1\x81\xD1\x8F "
    "\xD0\xB8\xD0\xBB\xD0\xB8 \xD0\xB1\xD0\xBE\xD0\xBB\xD1\x8C\xD1\x88\xD0\xB5 "
    "128 \xD0\xBD\xD0\xB0 128): ";

/* "файл маршрута не открылся или не прочитался: " */
static const char M_ROUTE[] =
    "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82\xD0\xB0 "
    "\xD0\xBD\xD0\xB5 \xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD0\xBB\xD1\x81\xD1\x8F "
    "\xD0\xB8\xD0\xBB\xD0\xB8 \xD0\xBD\xD0\xB5 "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD1\x87\xD0\xB8\xD1\x82\xD0\xB0\xD0\xBB\xD1\x81\xD1\x8F: ";

/* "файл маршрута больше 1 МиБ, такого длинного маршрута не бывает: " */
static const char M_ROUTE_BIG[] =
    "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82\xD0\xB0 "
    "\xD0\xB1\xD0\xBE\xD0\xBB\xD1\x8C\xD1\x88\xD0\xB5 1 "
    "\xD0\x9C\xD0\xB8\xD0\x91, \xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB3\xD0\xBE "
    "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD0\xBE\xD0\xB3\xD0\xBE "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82\xD0\xB0 "
    "\xD0\xBD\xD0\xB5 \xD0\xB1\xD1\x8B\xD0\xB2\xD0\xB0\xD0\xB5\xD1\x82: ";

/* "SVG не записан: " */
static const char M_SVG[] =
    "SVG \xD0\xBD\xD0\xB5 \xD0\xB7\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x81\xD0\xB0\xD0\xBD: ";

/* "рисунок не выведен: ошибка записи" */
static const char M_STDOUT[] =
    "\xD1\x80\xD0\xB8\xD1\x81\xD1\x83\xD0\xBD\xD0\xBE\xD0\xBA "
    "\xD0\xBD\xD0\xB5 \xD0\xB2\xD1\x8B\xD0\xB2\xD0\xB5\xD0\xB4\xD0\xB5\xD0\xBD: "
    "\xD0\xBE\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 "
    "\xD0\xB7\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x81\xD0\xB8";

/* "неизвестный параметр: " */
static const char M_UNKNOWN[] =
    "\xD0\xBD\xD0\xB5\xD0\xB8\xD0\xB7\xD0\xB2\xD0\xB5\xD1\x81\xD1\x82\xD0\xBD\xD1\x8B\xD0\xB9 "
    "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD1\x80: ";

/* "после --svg нужно имя файла" */
static const char M_NO_NAME[] =
    "\xD0\xBF\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB5 --svg \xD0\xBD\xD1\x83\xD0\xB6\xD0\xBD\xD0\xBE "
    "\xD0\xB8\xD0\xBC\xD1\x8F \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB0";

/* "лишний аргумент: " */
static const char M_EXTRA[] = "\xD0\xBB\xD0\xB8\xD1\x88\xD0\xBD\xD0\xB8\xD0\xB9 "
                              "\xD0\xB0\xD1\x80\xD0\xB3\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82: ";

/* "--svg указан дважды" */
static const char M_TWO_SVG[] = "--svg \xD1\x83\xD0\xBA\xD0\xB0\xD0\xB7\xD0\xB0\xD0\xBD "
                                "\xD0\xB4\xD0\xB2\xD0\xB0\xD0\xB6\xD0\xB4\xD1\x8B";

/* "справка: labirint-view --help" */
static const char M_HINT[] = "\xD1\x81\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0: "
                             "labirint-view --help";

/* The command line, once parsed. */
struct t_args {
    std::string maze = "input.txt";
    std::string route = "output.txt";
    std::string svg;
    bool hasSvg = false;
};

/* Print a diagnostic, and a line end, to standard error. */
static void Complain(const std::string &text)
{
    std::cerr << "labirint-view: " << text << std::endl;
}

/* Parse the arguments (args[0] is the program). Returns 0, or S_ERROR with
 * a diagnostic printed; --help and --version print their text and set
 * *done. */
static int ParseArgs(const std::vector<std::string> &args, t_args *out, bool *done)
{
    int positional = 0;
    bool options = true;
    *done = false;
    for (std::size_t i = 1; i < args.size(); i++) {
        const std::string &a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--help") {
            std::cout << USAGE << std::flush;
            *done = true;
            return 0;
        } else if (options && a == "--version") {
            std::cout << "labirint-view " LABIRINT_VERSION "\n" << std::flush;
            *done = true;
            return 0;
        } else if (options && (a == "--svg" || a.compare(0, 6, "--svg=") == 0)) {
            if (out->hasSvg) {
                Complain(M_TWO_SVG);
                return S_ERROR;
            }
            if (a == "--svg" && i + 1 == args.size()) {
                Complain(M_NO_NAME);
                return S_ERROR;
            }
            out->svg = a == "--svg" ? args[++i] : a.substr(6);
            out->hasSvg = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            Complain(M_UNKNOWN + a);
            return S_ERROR;
        } else if (positional == 2) {
            Complain(M_EXTRA + a);
            return S_ERROR;
        } else {
            (positional++ == 0 ? out->maze : out->route) = a;
        }
    }
    return 0;
}

/* Read the named route file into *text. Returns 0, or S_ERROR with a
 * diagnostic printed when it cannot be opened or read, or is longer than
 * ROUTE_LIMIT (a device that never ends, say). */
static int ReadRouteFile(const std::string &name, std::string *text)
{
    std::ifstream in(PathOf(name), std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        Complain(M_ROUTE + name);
        return S_ERROR;
    }
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text->append(buf, static_cast<std::size_t>(in.gcount()));
        if (text->size() > ROUTE_LIMIT) {
            Complain(M_ROUTE_BIG + name);
            return S_ERROR;
        }
    }
    if (in.bad() || !in.eof()) {
        Complain(M_ROUTE + name);
        return S_ERROR;
    }
    return 0;
}

/* Write the SVG picture to the named file, created or truncated. Returns 0,
 * or S_ERROR with a diagnostic printed when it cannot be opened, written or
 * closed. It is written as bytes, the same on every platform. */
static int WriteSvg(const std::string &name, const std::string &svg)
{
    std::ofstream out(PathOf(name), std::ios::out | std::ios::trunc | std::ios::binary);
    if (out.is_open()) {
        out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
        out.close();
    }
    if (out.fail()) {
        Complain(M_SVG + name);
        return S_ERROR;
    }
    return 0;
}

/* Load, read, check, draw. Returns the exit status. */
static int Run(const std::vector<std::string> &argv)
{
    t_args args;
    bool done = false;
    if (ParseArgs(argv, &args, &done) != 0) {
        Complain(M_HINT);
        return S_ERROR;
    }
    if (done)
        return std::cout.fail() ? S_ERROR : 0;

    if (Load(args.maze) < 0) {
        Complain(M_MAZE + args.maze);
        return S_ERROR;
    }
    std::string text;
    if (ReadRouteFile(args.route, &text) != 0)
        return S_ERROR;

    t_check check;
    ReadRoute(text, &check);
    CheckRoute(&check);
    int status = check.fault == F_NONE ? S_VALID : S_INVALID;

    const std::string picture = DrawText(check);
    std::cout.write(picture.data(), static_cast<std::streamsize>(picture.size()));
    std::cout.flush();
    if (std::cout.fail()) {
        Complain(M_STDOUT);
        status = S_ERROR;
    }
    if (args.hasSvg && WriteSvg(args.svg, DrawSvg(check)) != 0)
        status = S_ERROR;
    return status;
}

/* On Windows the entry point takes the arguments as UTF-16 (see ArgsOf). */
#ifdef _WIN32
int wmain(int argc, wchar_t *argv[])
#else
int main(int argc, char *argv[])
#endif
{
    return Run(ArgsOf(argc, argv));
}
