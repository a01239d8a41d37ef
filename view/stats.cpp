/* stats.cpp -- a maze's figures as text, and its distance map as an SVG
 * picture.
 *
 * The distance map colours every node of the maze graph by its
 * breadth-first distance from the start, on a scale from amber (near)
 * through teal to purple (far); free cells the start does not reach are
 * grey, and the shortest route is a line through the cell centres from the
 * start to its stop. Under the maze: a caption (the shortest route, the
 * farthest distance), the scale with a caption of its own, and the legend.
 * It is a picture (pictures.h) that the writers draw. */

#include "catalogue.h"
#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

/* ---- text ---- */

static std::string LinesOf(long route)
{
    return route >= 0 ? std::to_string(route) : Say(MSG_NO);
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
    return row + "  " + (s.shortest ? Say(MSG_YES) : Say(MSG_NO)) + "\n";
}

std::string DrawStats(const t_figures &f)
{
    /* What the maze lacks (a start, a finish) goes above every figure; which of many starts
     * the search takes names the start of the size line, so it follows that line. */
    const std::uint32_t starts = f.starts == 0 ? 0 : 1;
    std::string s = MakeEndsNote(starts, f.finishes, f.start);
    s += Fill(MSG_STATS_SIZE, {std::to_string(f.rows), std::to_string(f.width), NameOf(f.start)}) +
         "\n" + MakeEndsNote(f.starts > 1 ? f.starts : 1, 1, f.start);
    s += Fill(MSG_CELLS,
              {std::to_string(f.free), std::to_string(f.reachable), std::to_string(f.unreachable)});
    s += "\n" + Fill(MSG_GRAPH, {std::to_string(f.nodes), std::to_string(f.deadEnds),
                                 std::to_string(f.junctions), std::to_string(f.loops)});
    s += "\n" + Fill(MSG_SHORTEST, {LinesOf(f.shortest)}) + "\n";
    s += std::string(Say(MSG_HEAD)) + "\n";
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

t_picture DrawDistanceMap(const t_loaded &maze)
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

    /* Each cell's shade; a distance's from the scale. */
    t_picture pic = MakePicture(width, height);
    pic.scaleLast = static_cast<std::uint32_t>(far);
    for (std::uint32_t y = 0; y < height; y++)
        for (std::uint32_t x = 0; x < width; x++) {
            const char c = grid[y][x];
            const std::int32_t d = bfs.dist[std::size_t{y} * MAX + x];
            std::uint32_t &cell = pic.cells[std::size_t{y} * width + x];
            if (x == start.x && y == start.y)
                cell = SHADE_START;
            else if (c == CH_FREE)
                cell = d >= 0 ? SHADE_SCALE + static_cast<std::uint32_t>(d)
                              : static_cast<std::uint32_t>(SHADE_UNREACHED);
            else
                cell = ShadeOfByte(c);
        }
    MarkEnds(&pic, grid, start);
    /* The shortest route, unless the start is its own stop. */
    if (route.found)
        pic.route = RoutePath(start, ShortestRoute(route), route.stop);

    /* Under the maze: the caption, the scale with its own caption, the legend. */
    pic.legend = {LEGEND_WALL, LEGEND_START, LEGEND_FINISH, LEGEND_SHORTEST};
    if (isShadeUsed(pic, SHADE_UNREACHED))
        pic.legend.push_back(LEGEND_UNREACHED);
    const std::string farText = std::to_string(far);
    const std::string lines = std::to_string(shortest);
    const std::string steps = route.found ? std::to_string(bfs.dist[IndexOf(route.stop)]) : "";
    pic.title = shortest >= 0 ? Fill(MSG_MAP_TITLE, {NameOf(start), farText, steps, lines})
                              : Fill(MSG_MAP_TITLE_NONE, {NameOf(start), farText});
    /* The route's line of the caption, then the farthest distance's. */
    pic.lines = {
        {LINE_CAPTION, shortest >= 0 ? Fill(MSG_MAP_ROUTE, {lines, steps}) : Say(MSG_MAP_NO_ROUTE)},
        {LINE_CAPTION, Fill(MSG_MAP_FAR, {farText})},
        {LINE_SCALE, ""},
        {LINE_CAPTION, Fill(MSG_MAP_SCALE, {farText})},
    };
    return pic;
}
