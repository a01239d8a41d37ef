/* misfit.cpp -- why a maze's bytes did not load, in labirint-view's words:
 * a second look by the loader's own limits (FindMisfit) at the line too
 * wide or too late, or the read that failed. The driver says it of a file
 * or of standard input, the Python module of the bytes it was handed. */

#include "view.h"

#include "text.h"

#include <string>

const char MSG_MAZE_STDIN[] = "лабиринт со стандартного ввода не загружен: {}";
static const char MSG_TOO_WIDE[] = "строка {} шире {} клеток";
static const char MSG_TOO_TALL[] = "больше {} строк: строка {} уже за краем поля";
static const char MSG_NOT_READ[] = "ошибка чтения";
static const char MSG_NOT_LOADED[] = "не прочитался или больше {} на {}";

std::string ExplainLimits()
{
    const std::string side = std::to_string(MAX);
    return Fill(MSG_NOT_LOADED, {side, side});
}

std::string ExplainMisfit(std::istream &in)
{
    const std::string side = std::to_string(MAX);
    const t_misfit misfit = FindMisfit(in);
    const std::string line = std::to_string(misfit.line);
    switch (misfit.kind) {
    case MISFIT_WIDE:
        return Fill(MSG_TOO_WIDE, {line, side});
    case MISFIT_TALL:
        return Fill(MSG_TOO_TALL, {side, line});
    case MISFIT_READ:
        return MSG_NOT_READ;
    case MISFIT_NONE:
        break;
    }
    return ExplainLimits(); /* it changed since */
}
