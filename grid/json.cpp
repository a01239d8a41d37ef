/* json.cpp -- a maze's figures as one JSON object on one line: what
 * labirint-view --stats --json prints and what a line of labirint-gen's
 * data set holds under "figures". */

#include "grid.h"

#include <string>

static std::string JsonNumber(long n)
{
    return n >= 0 ? std::to_string(n) : "null";
}

static std::string JsonSearch(const t_search &s, const std::string &more)
{
    return "{\"route\": " + JsonNumber(s.route) + ", \"explored\": " + std::to_string(s.explored) +
           ", \"shortest\": " + (s.shortest ? "true" : "false") + more + "}";
}

std::string DrawJson(const t_figures &f)
{
    auto n = [](long long v) { return std::to_string(v); };
    std::string s = "{\"rows\": " + n(f.rows) + ", \"width\": " + n(f.width) + ", \"start\": [" +
                    n(f.start.y) + ", " + n(f.start.x) + "], \"nodes\": " + n(f.nodes) +
                    ", \"free\": " + n(f.free) + ", \"reachable\": " + n(f.reachable) +
                    ", \"unreachable\": " + n(f.unreachable) + ", \"dead_ends\": " + n(f.deadEnds) +
                    ", \"junctions\": " + n(f.junctions) + ", \"loops\": " + n(f.loops) +
                    ", \"shortest\": " + JsonNumber(f.shortest) + ", \"searches\": {";
    for (int m = 0; m < SEARCHES; m++) {
        std::string more; /* what only the solver's search and the wall follower tell */
        if (m == SEARCH_DFS)
            more = ", \"walled_off\": " + n(f.walledOff);
        if (m == SEARCH_WALL)
            more = std::string(", \"gave_up\": ") + (f.gaveUp ? "true" : "false");
        s += std::string(m > 0 ? ", \"" : "\"") + SEARCH_TABLE[m].name +
             "\": " + JsonSearch(f.*SEARCH_TABLE[m].figures, more);
    }
    return s + "}}\n";
}
