/* stats.cpp -- a maze's figures as text, and its distance map as an SVG
 * picture.
 *
 * The distance map colours every node of the maze graph by its
 * breadth-first distance from the start, on a scale from amber (near)
 * through teal to purple (far); free cells the start does not reach are
 * grey, and the shortest route is a line through the cell centres from the
 * start to its stop. Under the maze: a caption (the shortest route, the
 * farthest distance), the scale with a caption of its own, and the key. */

#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

static const char MSG_STATS_SIZE[] = "Строк: {}, ширина: {}, старт: {}";
static const char MSG_CELLS[] = "Свободных клеток: {} (достижимых {}, недостижимых {})";
static const char MSG_GRAPH[] =
    "Узлов: {} (старт и свободные клетки), тупиков: {}, развилок: {}, циклов: {}";
static const char MSG_SHORTEST[] = "Кратчайший маршрут: {}";
static const char MSG_HEAD[] = "поиск          маршрут  просмотрено  кратчайший";
static const char MSG_NO[] = "нет";
static const char MSG_YES[] = "да";
/* The map's distances are steps from the start; a route's length, as everywhere else, is the
 * lines of its route file, one step fewer than the steps to its stop. */
static const char MSG_MAP_TITLE[] = "Карта расстояний от старта {} в шагах: дальше всех {}, до "
                                    "клетки у финиша {}; кратчайший маршрут, строк: {}";
static const char MSG_MAP_TITLE_NONE[] =
    "Карта расстояний от старта {} в шагах: дальше всех {}; кратчайшего маршрута нет";
static const char MSG_MAP_ROUTE[] = "Кратчайший маршрут, строк: {} (шагов до клетки у финиша: {})";
static const char MSG_MAP_NO_ROUTE[] = "Кратчайшего маршрута нет";
static const char MSG_MAP_FAR[] = "Дальше всех от старта, шагов: {}";
static const char MSG_MAP_SCALE[] = "Шкала расстояний от старта, шагов: слева 0, справа {}";

/* The scale, near to far. */
static const char *const SCALE[3] = {COLOUR_NEAR, COLOUR_MIDDLE, COLOUR_FAR};

/* ---- text ---- */

static std::string LinesOf(long route)
{
    return route >= 0 ? std::to_string(route) : MSG_NO;
}

/* Return text padded with spaces on the left to width characters (UTF-8). */
static std::string PadLeft(const std::string &text, std::size_t width)
{
    const std::size_t chars = CountChars(text);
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
        Fill(MSG_STATS_SIZE, {std::to_string(f.rows), std::to_string(f.width), NameOf(f.start)}) +
        "\n" + MakeEndsNote(f.starts, f.finishes, f.start);
    s += Fill(MSG_CELLS,
              {std::to_string(f.free), std::to_string(f.reachable), std::to_string(f.unreachable)});
    s += "\n" + Fill(MSG_GRAPH, {std::to_string(f.nodes), std::to_string(f.deadEnds),
                                 std::to_string(f.junctions), std::to_string(f.loops)});
    s += "\n" + Fill(MSG_SHORTEST, {LinesOf(f.shortest)}) + "\n";
    s += std::string(MSG_HEAD) + "\n";
    for (const t_method_row &row : SEARCH_TABLE)
        s += RowOf(row.name, f.*row.figures);
    /* then the lines of the searches that have one of their own */
    for (int m = 0; m < SEARCHES; m++) {
        const t_search_view &view = ViewOf(static_cast<t_method>(m));
        if (view.statsLine != nullptr)
            s += view.statsLine(f, SEARCH_TABLE[m].name);
    }
    return s;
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

std::string DrawDistanceMap(const t_loaded &maze)
{
    const t_grid &grid = maze.grid;
    const t_pos start = maze.start;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    MeasureExtent(grid, start, maze.border.x, &width, &height);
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

    /* Under the maze: the caption, the scale (a cell a shade) with its own caption, the key. */
    bool unreached = false;
    for (const char *colour : colours)
        unreached = unreached || colour == COLOUR_UNREACHED;
    std::vector<t_meaning> keys = {KEY_WALL, KEY_START, KEY_FINISH, KEY_SHORTEST};
    if (unreached)
        keys.push_back(KEY_UNREACHED);
    const std::string farText = std::to_string(far);
    const std::string lines = std::to_string(shortest);
    const std::string steps = route.found ? std::to_string(bfs.dist[IndexOf(route.stop)]) : "";
    t_layout layout = MakeLayout(width, height);
    FitEnds(&layout, grid, start);
    /* The route's line of the caption, then the farthest distance's. */
    std::vector<std::string> caption = WrapText(
        shortest >= 0 ? Fill(MSG_MAP_ROUTE, {lines, steps}) : MSG_MAP_NO_ROUTE, layout.chars);
    for (const std::string &line : WrapText(Fill(MSG_MAP_FAR, {farText}), layout.chars))
        caption.push_back(line);
    const auto captionLines = static_cast<std::uint32_t>(caption.size());
    const std::vector<std::string> scaleCaption =
        WrapText(Fill(MSG_MAP_SCALE, {farText}), layout.chars);
    const auto scaleLine = captionLines; /* the scale's squares take a line of their own */
    const auto scaleLines = static_cast<std::uint32_t>(scaleCaption.size());
    layout.lines = captionLines + 1 + scaleLines + KeyLines(layout, keys.size());
    std::string s;
    t_sink sink;
    OpenSvg(&sink, &s, layout,
            shortest >= 0 ? Fill(MSG_MAP_TITLE, {NameOf(start), farText, steps, lines})
                          : Fill(MSG_MAP_TITLE_NONE, {NameOf(start), farText}));
    PutRows(&sink, colours, width, height);
    Put(&sink, "</g>\n");
    PutEnds(&sink, layout, grid, start);

    /* The shortest route, unless the start is its own stop. */
    const std::vector<t_pos> path =
        route.found ? RoutePath(start, ShortestRoute(route), route.stop) : std::vector<t_pos>();
    if (path.size() > 1) {
        PutRouteLine(&sink, path);
        Put(&sink, ">");
        CloseRouteLine(&sink);
    }
    for (std::uint32_t i = 0; i < captionLines; i++)
        PutCaption(&sink, layout, i, caption[i]);

    /* The scale: shades from near to far across the picture, a square of the text's height
     * each, their ends the colours at distance 0 and far. */
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t across = std::uint64_t{layout.columns} * 1000 - 2 * margin;
    const std::uint64_t shades = std::max<std::uint64_t>(2, across / layout.font);
    const std::uint64_t top = LineTop(layout, scaleLine) + layout.font / 4;
    Put(&sink, "<g shape-rendering=\"crispEdges\">\n");
    for (std::uint64_t i = 0; i < shades; i++) {
        const std::uint64_t x0 = margin + i * across / shades;
        const std::uint64_t x1 = margin + (i + 1) * across / shades;
        Put(&sink, "<rect x=\"");
        PutTextX(&sink, layout, x0);
        Put(&sink, "\" y=\"");
        PutMilli(&sink, top);
        Put(&sink, "\" width=\"");
        PutMilli(&sink, x1 - x0);
        Put(&sink, "\" height=\"");
        PutMilli(&sink, layout.font);
        Put(&sink, "\" fill=\"");
        PutText(&sink, ScaleColour(static_cast<int>(i), static_cast<int>(shades) - 1));
        Put(&sink, "\"/>\n");
    }
    Put(&sink, "</g>\n");
    for (std::uint32_t i = 0; i < scaleLines; i++)
        PutCaption(&sink, layout, scaleLine + 1 + i, scaleCaption[i]);
    PutKey(&sink, layout, scaleLine + 1 + scaleLines, keys);
    CloseSvg(&sink);
    return s;
}
