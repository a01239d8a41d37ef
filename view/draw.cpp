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
 * The SVG has one square per cell, merged into runs along each row, in the
 * colours of LOOK_COLOURS, the marks of the start and the finish, and the
 * path as a line through the cell centres from S to E; under the maze the
 * verdict and a key of the colours. The verdict is its title too. */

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

/* ---- what each cell shows ---- */

enum t_mark { M_NONE, M_ROUTE, M_STOP };

/* What the picture of a checked route shows: the maze's rectangle, the
 * route's marks over it (marks[y * MAX + x]) and the first bad cell. Only
 * the lines the checker accepted are marked, so that no mark stands on a
 * byte of the maze; the bad cell keeps its byte and is pointed at. */
struct t_picture {
    std::vector<char> marks;
    std::uint32_t width, height;
    bool hasBad; /* whether the first bad cell lies in the picture */
    t_pos bad;
};

static bool isInside(const t_picture &pic, t_pos p)
{
    return p.x < pic.width && p.y < pic.height;
}

static t_picture MakePicture(const t_loaded &maze, const t_check &check)
{
    t_picture pic{std::vector<char>(CELLS, M_NONE), 0, 0, false, t_pos()};
    MeasureExtent(maze.grid, check.start, maze.border.x, &pic.width, &pic.height);
    for (std::size_t i = 0; i < check.good; i++)
        pic.marks[IndexOf(check.cells[i])] = M_ROUTE; /* accepted: free cells of the grid */
    if (check.hasStop)
        pic.marks[IndexOf(check.stop)] = M_STOP;
    pic.hasBad = isBadCell(check, &pic.bad) && isInside(pic, pic.bad);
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

/* Return the text picture: one line per row, a line with "^" under the
 * first bad cell's row, then the verdict line. A row is written into a
 * buffer of its own and appended whole: the picture is most of what the
 * check prints, a byte or three a cell. */
std::string DrawText(const t_loaded &maze, const t_check &check)
{
    const t_picture pic = MakePicture(maze, check);
    std::string s;
    s.reserve(std::size_t{pic.height} * (pic.width + 1) + 256);
    char row[MAX * GLYPH_MAX + 1];
    for (std::uint32_t y = 0; y < pic.height; y++) {
        const char *mark = &pic.marks[std::size_t{y} * MAX];
        char *p = row;
        for (std::uint32_t x = 0; x < pic.width; x++) {
            switch (mark[x]) {
            case M_ROUTE:
                *p++ = CH_STEP;
                break;
            case M_STOP:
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

/* ---- SVG ---- */

/* What a square shows, in the order of precedence, and its colour. */
enum t_look { LOOK_ROUTE, LOOK_STOP, LOOK_START, LOOK_FINISH, LOOK_WALL, LOOK_FREE, LOOK_OTHER };
static const char *const LOOK_COLOURS[] = {
    COLOUR_TRAIL, COLOUR_STOP, COLOUR_START, COLOUR_FINISH, COLOUR_WALL, COLOUR_FREE, COLOUR_OTHER,
};

static t_look Look(const t_grid &grid, const t_check &check, const t_picture &pic, std::uint32_t x,
                   std::uint32_t y)
{
    switch (pic.marks[y * MAX + x]) {
    case M_ROUTE:
        return LOOK_ROUTE;
    case M_STOP:
        return LOOK_STOP;
    default:
        break;
    }
    if (x == check.start.x && y == check.start.y)
        return LOOK_START;
    switch (grid[y][x]) {
    case CH_FINISH:
        return LOOK_FINISH;
    case CH_BLOCK:
        return LOOK_WALL;
    case CH_FREE:
        return LOOK_FREE;
    default:
        return LOOK_OTHER;
    }
}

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

/* Return the SVG picture: a square per cell, the marks of the ends, the path as a line on its
 * halo, a frame round the bad cell; under them the verdict and the key; the verdict is its
 * title too. */
std::string DrawSvg(const t_loaded &maze, const t_check &check)
{
    const t_picture pic = MakePicture(maze, check);
    std::vector<const char *> colours(std::size_t{pic.width} * pic.height);
    bool other = false;
    for (std::uint32_t y = 0; y < pic.height; y++)
        for (std::uint32_t x = 0; x < pic.width; x++) {
            const t_look look = Look(maze.grid, check, pic, x, y);
            other = other || look == LOOK_OTHER;
            colours[std::size_t{y} * pic.width + x] = LOOK_COLOURS[look];
        }
    const std::vector<t_pos> path = CheckedPath(check);

    /* The key names what the picture shows: the route's line, cells and stop when it has them. */
    std::vector<t_meaning> keys = {KEY_WALL, KEY_FREE, KEY_START, KEY_FINISH};
    if (path.size() > 1)
        keys.push_back(KEY_ROUTE);
    if (check.good > 0)
        keys.push_back(KEY_ROUTE_CELL);
    if (check.hasStop)
        keys.push_back(KEY_STOP);
    if (other)
        keys.push_back(KEY_OTHER);
    if (pic.hasBad)
        keys.push_back(KEY_BAD);
    const std::string verdict = MakeVerdict(check);
    t_layout layout = MakeLayout(pic.width, pic.height);
    FitEnds(&layout, maze.grid, check.start);
    const std::vector<std::string> caption = WrapText(verdict, layout.chars);
    const auto captionLines = static_cast<std::uint32_t>(caption.size());
    layout.lines = captionLines + KeyLines(layout, keys.size());
    std::string s;
    t_sink sink;
    OpenSvg(&sink, &s, layout, verdict);
    PutRows(&sink, colours, pic.width, pic.height);
    Put(&sink, "</g>\n");
    PutEnds(&sink, layout, maze.grid, check.start);

    if (path.size() > 1) {
        PutRouteLine(&sink, path);
        Put(&sink, ">");
        CloseRouteLine(&sink);
    }

    /* A frame inside the bad cell's edges, so that its own colour shows. */
    if (pic.hasBad) {
        Put(&sink, "<rect x=\"");
        PutNumber(&sink, pic.bad.x);
        Put(&sink, ".125\" y=\"");
        PutNumber(&sink, pic.bad.y);
        Put(&sink, ".125\" width=\"0.75\" height=\"0.75\" fill=\"none\" stroke=\"");
        PutColour(&sink, COLOUR_BAD);
        Put(&sink, "\" stroke-width=\"0.25\" shape-rendering=\"crispEdges\"/>\n");
    }
    for (std::uint32_t i = 0; i < captionLines; i++)
        PutCaption(&sink, layout, i, caption[i]);
    PutKey(&sink, layout, captionLines, keys);
    CloseSvg(&sink);
    return s;
}
