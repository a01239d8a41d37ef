/* json.cpp -- a maze's figures as one JSON object on one line: what
 * labirint-view --stats --json prints and what a line of labirint-gen's
 * data set holds under "figures". The numbers are written by the one digit
 * writer, straight into the text. */

#include "digits.h"
#include "grid.h"

#include <string>

/* Append n in decimal, or null when it is negative (no route). */
static void PutNumber(long long n, std::string *s)
{
    if (n < 0) {
        *s += "null";
        return;
    }
    char digits[DIGITS_MAX];
    s->append(digits, PutDigits(digits, static_cast<unsigned long long>(n)));
}

/* Append what comes before a number, then the number. */
static void PutKey(const char *key, long long n, std::string *s)
{
    *s += key;
    PutNumber(n, s);
}

static void PutSearch(const t_search &search, std::string *s)
{
    PutKey("{\"route\": ", search.route, s);
    PutKey(", \"explored\": ", search.explored, s);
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
        PutNumber(f.*figure.number, s);
    else
        *s += f.*figure.flag ? "true" : "false";
}

void AppendJson(const t_figures &f, std::string *s)
{
    PutKey("{\"rows\": ", f.rows, s);
    PutKey(", \"width\": ", f.width, s);
    PutKey(", \"start\": [", f.start.y, s);
    PutKey(", ", f.start.x, s);
    PutKey("], \"nodes\": ", f.nodes, s);
    PutKey(", \"free\": ", f.free, s);
    PutKey(", \"reachable\": ", f.reachable, s);
    PutKey(", \"unreachable\": ", f.unreachable, s);
    PutKey(", \"dead_ends\": ", f.deadEnds, s);
    PutKey(", \"junctions\": ", f.junctions, s);
    PutKey(", \"loops\": ", f.loops, s);
    PutKey(", \"shortest\": ", f.shortest, s);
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
