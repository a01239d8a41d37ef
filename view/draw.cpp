/* draw.cpp -- the verdict line, and the maze with its route as text and as
 * an SVG picture.
 *
 * Both pictures show the same rectangle of the maze (MeasureExtent), and
 * mark a cell only where the route is what it claims to be: the lines the
 * checker accepted are route cells, the stop is E. The first bad cell keeps
 * its own byte, or colour, and is pointed at: in the text by a "^" on a
 * line of its own under its row, in the SVG by a frame. Every other cell
 * shows its byte when that is printable ASCII, "·" when it is NUL and "�"
 * for any other byte, so that the text stays valid UTF-8 and its columns
 * line up.
 *
 * Both are drawn from one picture (DrawCheck, pictures.h): a shade for each
 * cell, the marks of the start and the finish, the path as a line through
 * the cell centres from S to E, the bad cell's frame; under the maze the
 * verdict and a legend of the colours. The verdict is its title too. */

#include "catalogue.h"
#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

/* What a cell of the text picture shows besides its own byte. */
static const char MARK_STOP = '@';    /* the stop E */
static const char MARK_BAD = '^';     /* under the first bad cell, on a line of its own */
static const char MARK_NUL[] = "·";   /* a NUL byte */
static const char MARK_OTHER[] = "�"; /* any other byte outside printable ASCII */

/* ---- the ends ---- */

std::string MakeEndsNote(std::uint32_t starts, std::uint32_t finishes, t_pos start)
{
    std::string note;
    if (starts == 0)
        note += Fill(MSG_NO_START, {NameOf(start)}) + '\n';
    else if (starts > 1) /* the loader keeps the last it reads */
        note += Fill(MSG_STARTS, {std::to_string(starts), NameOf(start)}) + '\n';
    if (finishes == 0)
        note += std::string(Say(MSG_NO_FINISH)) + '\n';
    return note;
}

/* ---- verdict ---- */

/* Return the sentence that says which rule the route breaks. */
static std::string FaultOf(const t_check &check)
{
    t_pos cell = check.start;
    if (check.line > 0 && check.line <= check.cells.size())
        cell = check.cells[check.line - 1];
    const std::string at = NameOf(cell);
    switch (check.fault) {
    case F_NONE:
        return "";
    case F_FORMAT:
        return Say(MSG_FORMAT);
    case F_TOO_BIG:
        return Fill(MSG_TOO_BIG, {std::to_string(UINT32_MAX)});
    case F_OUTSIDE:
        return Fill(MSG_OUTSIDE, {at, std::to_string(MAX), std::to_string(MAX)});
    case F_START:
        return Fill(MSG_START, {at});
    case F_NOT_FREE:
        return Fill(MSG_NOT_FREE, {at});
    case F_TWICE:
        return Fill(MSG_TWICE, {at, std::to_string(check.other)});
    case F_APART_ABOVE:
        return Fill(MSG_APART_ABOVE, {at, std::to_string(check.line - 1)});
    case F_APART_START:
        return Fill(MSG_APART_START, {at, NameOf(check.start)});
    case F_NO_STOP:
        return Fill(check.line == 0 ? Say(MSG_EMPTY_NO_STOP) : Say(MSG_NO_STOP), {at});
    }
    return "";
}

/* Return the verdict line, without a line end: valid or not, the first
 * broken rule with its line, the route's length and the shortest's. */
std::string MakeVerdict(const t_check &check)
{
    const std::string lines = std::to_string(check.lines);
    const std::string length = check.shortest >= 0
                                   ? Fill(MSG_LENGTH, {lines, std::to_string(check.shortest)})
                                   : Fill(MSG_LENGTH_NO_SHORTEST, {lines});
    if (check.fault == F_NONE)
        return Fill(MSG_VALID, {length});
    std::string fault = FaultOf(check);
    if (check.line > 0)
        fault = Fill(MSG_AT_LINE, {std::to_string(check.line), fault});
    return Fill(MSG_INVALID, {fault, length});
}

/* ---- the picture ---- */

/* Return the path through the accepted lines, bottom up: from S when they reach it, to E when
 * there is one. */
std::vector<t_pos> CheckedPath(const t_check &check)
{
    std::vector<t_pos> path;
    if (check.fault == F_NONE || check.fault == F_NO_STOP)
        path.push_back(check.start);
    for (std::size_t i = check.good; i-- > 0;)
        path.push_back(check.cells[i]);
    if (check.hasStop)
        path.push_back(check.stop);
    return path;
}

/* Shade the cell at p when the picture holds it. */
static void Shade(t_picture *picture, t_pos p, t_shade shade)
{
    if (p.x < picture->width && p.y < picture->height)
        picture->cells[std::size_t{p.y} * picture->width + p.x] = shade;
}

/* Return the picture of the maze as loaded, its rectangle from start: every byte in its shade
 * and start in the start's, without marks or legend. */
static t_picture DrawMaze(const t_loaded &maze, t_pos start)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    MeasureExtent(maze.grid, start, maze.border.x, &width, &height);
    t_picture pic = MakePicture(width, height);
    for (std::uint32_t y = 0; y < height; y++)
        for (std::uint32_t x = 0; x < width; x++)
            pic.cells[std::size_t{y} * width + x] = ShadeOfByte(maze.grid[y][x]);
    Shade(&pic, start, SHADE_START);
    return pic;
}

/* The picture of a checked route is the maze's rectangle, the start and every byte in their
 * shades, and over them the route's marks: only the lines the checker accepted are route
 * cells, so that no mark stands on a byte of the maze; the bad cell keeps its shade and is
 * framed. */
t_picture DrawCheck(const t_loaded &maze, const t_check &check)
{
    t_picture pic = DrawMaze(maze, check.start);
    const std::uint32_t width = pic.width;
    const std::uint32_t height = pic.height;
    for (std::size_t i = 0; i < check.good; i++)
        Shade(&pic, check.cells[i], SHADE_TRAIL); /* accepted: free cells of the grid */
    if (check.hasStop)
        Shade(&pic, check.stop, SHADE_STOP);
    pic.hasBad = isBadCell(check, &pic.bad) && pic.bad.x < width && pic.bad.y < height;
    MarkEnds(&pic, maze.grid, check.start);
    pic.route = CheckedPath(check);

    /* The legend names what the picture shows: the route's line, cells and stop when it has
     * them. */
    pic.legend = {LEGEND_WALL, LEGEND_FREE, LEGEND_START, LEGEND_FINISH};
    if (pic.route.size() > 1)
        pic.legend.push_back(LEGEND_ROUTE);
    if (check.good > 0)
        pic.legend.push_back(LEGEND_ROUTE_CELL);
    if (check.hasStop)
        pic.legend.push_back(LEGEND_STOP);
    if (isShadeUsed(pic, SHADE_OTHER))
        pic.legend.push_back(LEGEND_OTHER);
    if (pic.hasBad)
        pic.legend.push_back(LEGEND_BAD);
    pic.title = MakeVerdict(check);
    pic.lines = {{LINE_CAPTION, pic.title}};
    return pic;
}

t_picture DrawPuzzle(const t_loaded &maze, const std::string &caption)
{
    t_picture pic = DrawMaze(maze, maze.start);
    MarkEnds(&pic, maze.grid, maze.start);
    pic.legend = {LEGEND_WALL, LEGEND_FREE, LEGEND_START, LEGEND_FINISH};
    if (isShadeUsed(pic, SHADE_OTHER))
        pic.legend.push_back(LEGEND_OTHER);
    pic.title = caption;
    pic.lines = {{LINE_CAPTION, caption}};
    return pic;
}

/* ---- text ---- */

/* The most bytes a glyph takes: MARK_OTHER's. */
constexpr std::size_t GLYPH_MAX = sizeof MARK_OTHER - 1;

/* Return whether a cell holding c shows c itself: printable ASCII. */
static bool isPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

/* Return what a cell holding c shows when c is not printable: "·" for NUL, "�" otherwise. */
static const char *MarkOf(char c)
{
    return c == '\0' ? MARK_NUL : MARK_OTHER;
}

void AppendGlyph(std::string *s, char c)
{
    if (isPrintable(c))
        *s += c;
    else
        *s += MarkOf(c);
}

/* Write what a cell holding c shows at p, as AppendGlyph appends it; returns the end. */
static char *PutGlyph(char *p, char c)
{
    if (isPrintable(c)) {
        *p = c;
        return p + 1;
    }
    for (const char *mark = MarkOf(c); *mark != '\0'; mark++)
        *p++ = *mark;
    return p;
}

/* Return the text picture: one line per row, a line with "^" under the first bad cell's row,
 * then the verdict line. It shows the checked route's picture: its route cells as "*", its
 * stop as "@", every other cell its byte. A row is written into a buffer of its own and
 * appended whole: the picture is most of what the check prints, a byte or three a cell. */
std::string DrawText(const t_loaded &maze, const t_check &check, const t_picture &pic)
{
    std::string s;
    s.reserve(std::size_t{pic.height} * (pic.width + 1) + 256);
    char row[MAX * GLYPH_MAX + 1];
    for (std::uint32_t y = 0; y < pic.height; y++) {
        const std::uint32_t *shade = &pic.cells[std::size_t{y} * pic.width];
        char *p = row;
        for (std::uint32_t x = 0; x < pic.width; x++) {
            switch (shade[x]) {
            case SHADE_TRAIL:
                *p++ = CH_STEP;
                break;
            case SHADE_STOP:
                *p++ = MARK_STOP;
                break;
            default:
                p = PutGlyph(p, maze.grid[y][x]);
                break;
            }
        }
        *p++ = '\n';
        s.append(row, static_cast<std::size_t>(p - row));
        if (pic.hasBad && pic.bad.y == y)
            s += std::string(pic.bad.x, ' ') + MARK_BAD + '\n';
    }
    std::uint32_t starts = 0;
    std::uint32_t finishes = 0;
    CountEnds(maze.grid, &starts, &finishes);
    return s + MakeEndsNote(starts, finishes, maze.start) + MakeVerdict(check) + '\n';
}
