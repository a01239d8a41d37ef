/* misfit.cpp -- why a maze's bytes did not load, in labirint-view's words:
 * a second look by the loader's own limits (FindMisfit) at the line too
 * wide or too late, or the read that failed. The driver says it of a file
 * or of standard input, the Python module of the bytes it was handed, the
 * web page of a file it read in pieces. */

#include "catalogue.h"
#include "view.h"

#include "text.h"

#include <string>

std::string ExplainLimits()
{
    const std::string side = std::to_string(MAX);
    return Fill(MSG_NOT_LOADED, {side, side});
}

std::string MisfitReason(const t_misfit &misfit)
{
    const std::string side = std::to_string(MAX);
    const std::string line = std::to_string(misfit.line);
    switch (misfit.kind) {
    case MISFIT_WIDE:
        return Fill(MSG_TOO_WIDE, {line, side});
    case MISFIT_TALL:
        return Fill(MSG_TOO_TALL, {side, line});
    case MISFIT_READ:
        return Say(MSG_NOT_READ);
    case MISFIT_NONE:
        break;
    }
    return ExplainLimits(); /* no line found that does not fit: it changed since */
}

std::string ExplainMisfit(std::istream &in)
{
    return MisfitReason(FindMisfit(in));
}
