/* stats.cpp -- a maze's figures as text and as JSON, and its distance map
 * as an SVG picture.
 *
 * The distance map colours every node of the maze graph by its
 * breadth-first distance from the start, on a scale from yellow (near)
 * through teal to indigo (far), with the scale drawn under the maze;
 * free cells the start does not reach are pink, and the shortest route is
 * a line through the cell centres from the start to its stop. */

#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

static const char MSG_STATS_SIZE[] = "Строк: {}, ширина: {}, старт: {}";
static const char MSG_CELLS[] = "Свободных клеток: {} (достижимых {}, недостижимых {})";
static const char MSG_GRAPH[] = "Узлов: {}, тупиков: {}, развилок: {}, циклов: {}";
static const char MSG_SHORTEST[] = "Кратчайший маршрут: {}";
static const char MSG_HEAD[] = "поиск          маршрут  просмотрено  кратчайший";
static const char MSG_DFS[] = "dfs: проходов {}, отгорожено тупиков {}, {}";
static const char MSG_REACHED[] = "финиш достигнут";
static const char MSG_RAN_OUT[] = "маршрут не найден";
static const char MSG_WALL[] = "wall-follower: левая рука на стене, начинает лицом вверх{}";
static const char MSG_GAVE_UP[] = "; сдался после {} шагов: пошёл по кругу";
static const char MSG_NOWHERE[] = "; сдался: шагнуть некуда";
static const char MSG_NO[] = "нет";
static const char MSG_YES[] = "да";
static const char MSG_MAP_TITLE[] =
    "Карта расстояний от старта {}: дальше всех {}, кратчайший маршрут {}";

/* The scale, near to far. */
static const char *const SCALE[3] = {COLOUR_NEAR, COLOUR_MIDDLE, COLOUR_FAR};

/* ---- text and JSON ---- */

static std::string LinesOf(long route)
{
    return route >= 0 ? std::to_string(route) : MSG_NO;
}

/* Return text padded with spaces on the left to width characters (UTF-8). */
static std::string PadLeft(const std::string &text, std::size_t width)
{
    std::size_t chars = 0;
    for (const char c : text)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return std::string(chars < width ? width - chars : 0, ' ') + text;
}

/* One row of the table of searches, in the columns of MSG_HEAD. */
static std::string RowOf(const char *name, const t_search &s)
{
    std::string row = name;
    row.resize(15, ' ');
    row += PadLeft(LinesOf(s.route), 7) + PadLeft(std::to_string(s.explored), 13);
    return row + "  " + (s.shortest ? MSG_YES : MSG_NO) + "\n";
}

std::string DrawStats(const t_figures &f)
{
    std::string s =
        Fill(MSG_STATS_SIZE, {std::to_string(f.rows), std::to_string(f.width), NameOf(f.start)});
    s += "\n" + Fill(MSG_CELLS, {std::to_string(f.free), std::to_string(f.reachable),
                                 std::to_string(f.unreachable)});
    s += "\n" + Fill(MSG_GRAPH, {std::to_string(f.nodes), std::to_string(f.deadEnds),
                                 std::to_string(f.junctions), std::to_string(f.loops)});
    s += "\n" + Fill(MSG_SHORTEST, {LinesOf(f.shortest)}) + "\n";
    s += std::string(MSG_HEAD) + "\n";
    s += RowOf("dfs", f.dfs) + RowOf("bfs", f.bfs) + RowOf("astar", f.astar) +
         RowOf("wall-follower", f.wall);
    s += Fill(MSG_DFS, {std::to_string(f.dfs.explored), std::to_string(f.walledOff),
                        f.dfs.route >= 0 ? MSG_REACHED : MSG_RAN_OUT}) +
         "\n";
    std::string gaveUp;
    if (f.gaveUp)
        gaveUp = f.wall.explored > 0 ? Fill(MSG_GAVE_UP, {std::to_string(f.wall.explored)})
                                     : std::string(MSG_NOWHERE);
    s += Fill(MSG_WALL, {gaveUp}) + "\n";
    return s;
}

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
    s += "\"dfs\": " + JsonSearch(f.dfs, ", \"walled_off\": " + n(f.walledOff));
    s += ", \"bfs\": " + JsonSearch(f.bfs, "");
    s += ", \"astar\": " + JsonSearch(f.astar, "");
    s += ", \"wall-follower\": " +
         JsonSearch(f.wall, std::string(", \"gave_up\": ") + (f.gaveUp ? "true" : "false"));
    return s + "}}\n";
}

/* ---- the distance map ---- */

/* Return n / d rounded to the nearest whole number, d > 0. */
static int RoundedRatio(int n, int d)
{
    return n >= 0 ? (2 * n + d) / (2 * d) : -((2 * -n + d) / (2 * d));
}

/* Return the byte k (0 red, 1 green, 2 blue) of a colour "#rrggbb". */
static int ByteOf(const char *colour, int k)
{
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    return 16 * digit(colour[1 + 2 * k]) + digit(colour[2 + 2 * k]);
}

/* The colour at num / den of the way from near (0) to far (1) on the
 * scale, as "#rrggbb". Whole numbers only, so that every platform draws
 * the same bytes. */
static std::string ScaleColour(int num, int den)
{
    if (den <= 0)
        return ScaleColour(0, 1);
    const int band = 2 * num >= den ? 1 : 0; /* the half of the scale */
    const int along = 2 * num - band * den;  /* of den, along that half */
    static const char DIGITS[] = "0123456789abcdef";
    std::string c = "#";
    for (int k = 0; k < 3; k++) {
        const int from = ByteOf(SCALE[band], k);
        const int byte = from + RoundedRatio((ByteOf(SCALE[band + 1], k) - from) * along, den);
        c += DIGITS[byte / 16];
        c += DIGITS[byte % 16];
    }
    return c;
}

std::string DrawDistanceMap(const t_grid &grid, t_pos start)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    MeasureExtent(grid, start, border.x, &width, &height);
    t_bfs bfs;
    FindDistances(grid, start, &bfs);
    std::int32_t far = 0;
    for (std::size_t i = 0; i < CELLS; i++)
        far = std::max(far, bfs.dist[i]);
    t_bfs route;
    const long shortest = FindShortest(grid, start, &route);

    /* The colour of each cell of the picture; a distance's from the scale. */
    std::vector<std::string> scale(static_cast<std::size_t>(far) + 1);
    for (std::int32_t d = 0; d <= far; d++)
        scale[static_cast<std::size_t>(d)] = ScaleColour(d, far);
    std::vector<const char *> colours(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; y++)
        for (std::uint32_t x = 0; x < width; x++) {
            const char c = grid[y][x];
            const std::int32_t d = bfs.dist[std::size_t{y} * MAX + x];
            const char *&colour = colours[std::size_t{y} * width + x];
            if (x == start.x && y == start.y)
                colour = COLOUR_START;
            else if (c == CH_FREE)
                colour = d >= 0 ? scale[static_cast<std::size_t>(d)].c_str() : COLOUR_UNREACHED;
            else if (c == CH_FINISH)
                colour = COLOUR_FINISH;
            else if (c == CH_BLOCK)
                colour = COLOUR_WALL;
            else
                colour = COLOUR_OTHER;
        }

    /* Two rows more for the scale: a gap, then near to far, a cell a shade. */
    const std::uint32_t legend = std::max(width, 10u);
    std::string s;
    t_sink sink;
    OpenSvg(&sink, &s, legend, height + 2,
            Fill(MSG_MAP_TITLE, {NameOf(start), std::to_string(far),
                                 shortest >= 0 ? std::to_string(shortest) : MSG_NO}));
    PutRows(&sink, colours, width, height);
    for (std::uint32_t x = 0; x < legend; x++)
        PutRect(&sink, x, height + 1, 1,
                ScaleColour(static_cast<int>(x), static_cast<int>(legend) - 1).c_str());
    const std::string label =
        "\" y=\"" + std::to_string(height) + ".8\" font-size=\"0.7\" font-family=\"sans-serif\"";
    PutText(&sink, "</g>\n<text x=\"0" + label + ">0</text>\n<text x=\"" + std::to_string(legend) +
                       label + " text-anchor=\"end\">" + std::to_string(far) + "</text>\n");

    /* The shortest route: start, the route's cells from its end, the stop. */
    if (shortest > 0 || (route.found && !isSame(route.stop, start))) {
        const std::vector<t_pos> cells = ShortestRoute(route);
        std::vector<t_pos> path(1, start);
        path.insert(path.end(), cells.rbegin(), cells.rend());
        path.push_back(route.stop);
        PutPolyline(&sink, path, COLOUR_MAP_ROUTE, "0.15");
        Put(&sink, "/>\n");
    }
    CloseSvg(&sink);
    return s;
}
