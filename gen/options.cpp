/* options.cpp -- the values of labirint-gen's options, read from text:
 * the algorithm's and the ends' names, and the size "WxH". */

#include "gen.h"

#include "text.h"

const char *const ENDS_NAMES[ENDS] = {"far", "corners", "random"};

bool FindAlgorithm(const std::string &name, std::size_t *algorithm)
{
    for (std::size_t i = 0; i < ALGORITHM_COUNT; i++) {
        if (name == ALGORITHMS[i].name) {
            *algorithm = i;
            return true;
        }
    }
    return false;
}

bool FindEnds(const std::string &name, t_ends *ends)
{
    for (int i = 0; i < ENDS; i++) {
        if (name == ENDS_NAMES[i]) {
            *ends = static_cast<t_ends>(i);
            return true;
        }
    }
    return false;
}

/* Parse one side of a size: true when it is a number from MIN_SIDE to MAX. */
static bool ParseSide(const std::string &text, std::uint32_t *side)
{
    std::uint64_t n = 0;
    if (!ParseNumber(text, MAX, &n) || n < MIN_SIDE)
        return false;
    *side = static_cast<std::uint32_t>(n);
    return true;
}

bool ParseSize(const std::string &text, std::uint32_t *width, std::uint32_t *height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    if (!ParseSide(text.substr(0, x), &w) || !ParseSide(text.substr(x + 1), &h))
        return false;
    *width = w;
    *height = h;
    return true;
}

std::string ListAlgorithms()
{
    std::string list;
    for (std::size_t i = 0; i < ALGORITHM_COUNT; i++) {
        if (!list.empty())
            list += ", ";
        list += ALGORITHMS[i].name;
    }
    return list;
}
