/* driver.cpp -- what every form of labirint-view does on its way in and out:
 * its options, the maze loaded with a diagnostic when it does not load, the
 * SVG kept off the maze file, and the results printed and written. A maze
 * named "-" is read from standard input, an SVG named "-" (or any name of
 * standard output) goes to standard output in place of the text. */

#include "driver.h"

#include "cli.h"
#include "host.h"
#include "platform.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

static const char MSG_MAZE[] = "лабиринт не загружен: {} — {}";
static const char MSG_SVG[] = "SVG не записан: {} — {}";
static const char MSG_SVG_IS_MAZE[] = "SVG не записан: {} — это файл лабиринта";
static const char MSG_PICTURE_NOT_WRITTEN[] = "рисунок не выведен: ошибка записи";

const t_option VIEW_OPTIONS[V_OPTIONS] = {
    {"--svg", "имя файла"},
    {"--stats", nullptr},
    {"--json", nullptr},
    {"--replay", nullptr},
    {"--play", nullptr},
    {"--pass", "число, номер прохода"},
    {"--pass-ms", "число миллисекунд"},
    {"--search", "{}", SearchChoices()},
    {"--loop", nullptr},
};

bool isDashName(const std::string &name)
{
    return name == "-";
}

/* Return why the maze file called name did not load: a second look at the file, then at its
 * lines when it is a plain file (a pipe or a device is not read twice). */
static std::string ExplainMaze(const std::string &name)
{
    std::string why = ExplainRead(name);
    if (!why.empty())
        return why;
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(PathOf(name), ec))
        in.open(PathOf(name), std::ios::in | std::ios::binary);
    if (!in.is_open())
        return ExplainLimits();
    return ExplainMisfit(in);
}

int LoadMaze(const std::string &maze, t_loaded *loaded)
{
    if (isDashName(maze)) {
#ifdef _WIN32
        (void)_setmode(_fileno(stdin), _O_BINARY); /* the maze's bytes as they are */
#endif
        /* A file redirected in is read again from where it began; a pipe cannot be. */
        const std::streampos begin = std::cin.tellg();
        if (LoadFrom(std::cin) < 0) {
            std::cin.clear();
            const bool again = begin != std::streampos(-1) && std::cin.seekg(begin);
            Complain(Fill(MSG_MAZE_STDIN, {again ? ExplainMisfit(std::cin) : ExplainLimits()}));
            return ST_ERROR;
        }
    } else if (Load(maze) < 0) {
        Complain(Fill(MSG_MAZE, {QuoteName(maze), ExplainMaze(maze)}));
        return ST_ERROR;
    }
    CopyLoaded(loaded);
    return ST_OK;
}

bool isSvgOverMaze(const std::string &svg, const std::string &maze)
{
    /* "-" for the maze: the file standard input was redirected from, if any. */
    if (isDashName(svg) || !(isDashName(maze) ? isStandardInputFile(svg) : isSameFile(svg, maze)))
        return false;
    Complain(Fill(MSG_SVG_IS_MAZE, {QuoteName(svg)}));
    return true;
}

int Deliver(int status, const std::string &text, const std::string *svgName, const std::string &svg)
{
    if (svgName != nullptr && isStandardOutput(*svgName)) { /* "-", /dev/stdout... */
        SetBinaryOutput(); /* the SVG's lines end with LF on every platform */
        if (!WriteOut(svg)) {
            Complain(Fill(MSG_SVG, {QuoteName(*svgName), ExplainWrite("-")}));
            return ST_ERROR;
        }
        return status;
    }
    if (!WriteOut(text)) {
        Complain(MSG_PICTURE_NOT_WRITTEN);
        status = ST_ERROR;
    }
    if (svgName != nullptr && WriteFile(*svgName, svg) != 0) {
        Complain(Fill(MSG_SVG, {QuoteName(*svgName), ExplainWrite(*svgName)}));
        status = ST_ERROR;
    }
    return status;
}
