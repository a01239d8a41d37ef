/* json.cpp -- a maze's figures as one JSON object on one line: what
 * labirint-view --stats --json prints and what a line of labirint-gen's
 * data set holds under "figures". The numbers are written by the one digit
 * writer, straight into the text. */

#include "digits.h"
#include "grid.h"

#include <string>

/* Append n in decimal, or null when it is negative (no route). */
static void PutFigure(long long n, std::string *s)
{
    if (n < 0) {
        *s += "null";
        return;
    }
    char digits[DIGITS_MAX];
    s->append(digits, PutDigits(digits, static_cast<unsigned long long>(n)));
}

/* Append what comes before a number, then the number. */
static void PutNamedFigure(const char *before, long long n, std::string *s)
{
    *s += before;
    PutFigure(n, s);
}

static void PutSearch(const t_search &search, std::string *s)
{
    PutNamedFigure("{\"route\": ", search.route, s);
    PutNamedFigure(", \"explored\": ", search.explored, s);
    *s += search.shortest ? ", \"shortest\": true" : ", \"shortest\": false";
}

/* Append the figure one search tells besides the others, when its row has one. */
static void PutFigure(const t_search_figure &figure, const t_figures &f, std::string *s)
{
    if (figure.key == nullptr)
        return;
    *s += ", \"";
    *s += figure.key;
    *s += "\": ";
    if (figure.number != nullptr)
        PutFigure(f.*figure.number, s);
    else
        *s += f.*figure.flag ? "true" : "false";
}

void AppendJson(const t_figures &f, std::string *s)
{
    PutNamedFigure("{\"rows\": ", f.rows, s);
    PutNamedFigure(", \"width\": ", f.width, s);
    PutNamedFigure(", \"start\": [", f.start.y, s);
    PutNamedFigure(", ", f.start.x, s);
    PutNamedFigure("], \"nodes\": ", f.nodes, s);
    PutNamedFigure(", \"free\": ", f.free, s);
    PutNamedFigure(", \"reachable\": ", f.reachable, s);
    PutNamedFigure(", \"unreachable\": ", f.unreachable, s);
    PutNamedFigure(", \"dead_ends\": ", f.deadEnds, s);
    PutNamedFigure(", \"junctions\": ", f.junctions, s);
    PutNamedFigure(", \"loops\": ", f.loops, s);
    PutNamedFigure(", \"shortest\": ", f.shortest, s);
    *s += ", \"searches\": {";
    for (int m = 0; m < SEARCHES; m++) {
        *s += m > 0 ? ", \"" : "\"";
        *s += SEARCH_TABLE[m].name;
        *s += "\": ";
        PutSearch(f.*SEARCH_TABLE[m].figures, s);
        PutFigure(SEARCH_TABLE[m].figure, f, s);
        *s += "}";
    }
    *s += "}}";
}

std::string DrawJson(const t_figures &f)
{
    std::string s;
    AppendJson(f, &s);
    return s + "\n";
}
