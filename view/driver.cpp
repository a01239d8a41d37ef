/* driver.cpp -- what every form of labirint-view does on its way in and out:
 * its options, the maze loaded with a diagnostic when it does not load, the
 * SVG kept off the maze file, and the results printed and written. A maze
 * named "-" is read from standard input, an SVG named "-" (or any name of
 * standard output) goes to standard output in place of the text. */

#include "driver.h"

#include "catalogue.h"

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

const t_option VIEW_OPTIONS[V_OPTIONS] = {
    {"--svg", Say(MSG_VALUE_FILE)},
    {"--stats", nullptr},
    {"--json", nullptr},
    {"--replay", nullptr},
    {"--play", nullptr},
    {"--pass", Say(MSG_VALUE_PASS)},
    {"--pass-ms", Say(MSG_VALUE_MS)},
    {"--search", "{}", SearchChoices()},
    {"--loop", nullptr},
    {"--png", Say(MSG_VALUE_FILE)},
    {"--cell", Say(MSG_VALUE_PIXELS)},
    {"--gif", Say(MSG_VALUE_FILE)},
    {"--puzzle", nullptr},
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

bool ReadOutputs(const t_args &args, t_outputs *outputs, bool animated)
{
    outputs->list.clear();
    if (args.given[V_GIF] && !animated) {
        RefuseArgs(Say(MSG_GIF_ALONE));
        return false;
    }
    for (std::size_t o : {V_SVG, V_PNG, V_GIF}) {
        if (!args.given[o])
            continue;
        const char *option = VIEW_OPTIONS[o].name;
        const t_writer *writer = FindWriter(option + 2);
        const std::string &name = args.values[o];
        const t_writer *named = WriterOfName(name);
        if (named != nullptr && named != writer) {
            RefuseArgs(
                Fill(MSG_OTHER_FORMAT, {option, QuoteName(name), named->label,
                                        std::string("--") + named->name, option, writer->label}));
            return false;
        }
        for (const t_output &other : outputs->list)
            if (isSameOutput(other.name, name)) {
                Complain(Fill(MSG_SAME_PAIR,
                              {VIEW_OPTIONS[other.option].name, option, QuoteName(name)}));
                return false;
            }
        outputs->list.push_back({o, name, writer});
    }
    outputs->cell = 0;
    if (!args.given[V_CELL])
        return true;
    std::uint64_t cell = 0;
    if (!ParseNumber(args.values[V_CELL], CELL_MOST, &cell) || cell < CELL_LEAST) {
        RefuseArgs(Fill(MSG_BAD_CELL, {std::to_string(CELL_LEAST), std::to_string(CELL_MOST),
                                       QuoteName(args.values[V_CELL])}));
        return false;
    }
    if (outputs->list.empty()) {
        RefuseArgs(Say(MSG_CELL_ALONE));
        return false;
    }
    outputs->cell = static_cast<std::uint32_t>(cell);
    return true;
}

bool isOutputOverInput(const t_outputs &outputs, const std::string &maze, const std::string *other,
                       t_msg named)
{
    for (const t_output &output : outputs.list) {
        if (isDashName(output.name))
            continue;
        if (isSvgOverMaze(output.name, maze, output.writer->label))
            return true;
        if (other != nullptr && isSameFile(output.name, *other)) {
            Complain(Fill(named, {output.writer->label, QuoteName(output.name)}));
            return true;
        }
    }
    return false;
}

bool isSvgOverMaze(const std::string &svg, const std::string &maze, const char *label)
{
    /* "-" for the maze: the file standard input was redirected from, if any. */
    if (isDashName(svg) || !(isDashName(maze) ? isStandardInputFile(svg) : isSameFile(svg, maze)))
        return false;
    Complain(Fill(MSG_SVG_IS_MAZE, {label, QuoteName(svg)}));
    return true;
}

int Deliver(int status, const std::string &text, const t_outputs &outputs, t_picture picture)
{
    picture.pixels = outputs.cell;
    for (const t_output &output : outputs.list) {
        const std::uint64_t most = output.writer->most;
        if (most == 0)
            continue;
        std::uint64_t width = 0, height = 0;
        PictureSize(picture, &width, &height);
        if (width > most || height > most) {
            Complain(Fill(MSG_TOO_LARGE,
                          {output.writer->label, QuoteName(output.name), std::to_string(width),
                           std::to_string(height), std::to_string(most),
                           std::to_string(LargestCell(picture, most))}));
            return ST_ERROR;
        }
    }
    const t_output *onStandard = nullptr; /* "-", /dev/stdout...: in place of the text */
    for (const t_output &output : outputs.list)
        if (isStandardOutput(output.name))
            onStandard = &output;
    if (onStandard != nullptr) {
        SetBinaryOutput(); /* the picture's bytes as they are on every platform */
        if (!WriteOut(onStandard->writer->write(picture))) {
            Complain(Fill(MSG_SVG, {onStandard->writer->label, QuoteName(onStandard->name),
                                    ExplainWrite("-")}));
            return ST_ERROR;
        }
    } else if (!WriteOut(text)) {
        Complain(Say(MSG_PICTURE_NOT_WRITTEN));
        status = ST_ERROR;
    }
    for (const t_output &output : outputs.list)
        if (&output != onStandard && WriteFile(output.name, output.writer->write(picture)) != 0) {
            Complain(Fill(MSG_SVG, {output.writer->label, QuoteName(output.name),
                                    ExplainWrite(output.name)}));
            status = ST_ERROR;
        }
    return status;
}
