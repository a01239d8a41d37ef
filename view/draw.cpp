/* draw.cpp -- the verdict line, and the maze with its route as text and as
 * an SVG picture.
 *
 * The text picture prints rows 0 to the last that holds anything, each up to
 * its last cell that holds a byte or a mark. A route cell shows as "*", the
 * stop cell E as "@" and the first bad cell as "X"; every other cell, the
 * start and the finish included, shows its byte when that is printable
 * ASCII, "·" when it is NUL and "�" for any other byte, so that the output
 * stays valid UTF-8 and its columns line up.
 *
 * The SVG has one square per cell, merged into runs along each row, in the
 * colours of CELL_COLOURS, and the path as a line through the cell centres
 * from S to E. The verdict is its title. */

#include "view.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

/* The verdict's words, spelled as UTF-8 byte escapes so that no compiler's
 * character sets can change them. */

/* "Маршрут верен: " */
static const char T_VALID[] = "\xD0\x9C\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 "
                              "\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBD: ";

/* "Маршрут неверен: " */
static const char T_INVALID[] = "\xD0\x9C\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 "
                                "\xD0\xBD\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBD: ";

/* "строка " */
static const char T_LINE[] = "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 ";

/* "клетка " */
static const char T_CELL[] = "\xD0\xBA\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0 ";

/* "ожидались два числа без знака через один пробел" */
static const char T_FORMAT[] =
    "\xD0\xBE\xD0\xB6\xD0\xB8\xD0\xB4\xD0\xB0\xD0\xBB\xD0\xB8\xD1\x81\xD1\x8C "
    "\xD0\xB4\xD0\xB2\xD0\xB0 \xD1\x87\xD0\xB8\xD1\x81\xD0\xBB\xD0\xB0 "
    "\xD0\xB1\xD0\xB5\xD0\xB7 \xD0\xB7\xD0\xBD\xD0\xB0\xD0\xBA\xD0\xB0 "
    "\xD1\x87\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB7 \xD0\xBE\xD0\xB4\xD0\xB8\xD0\xBD "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB5\xD0\xBB";

/* "число больше 4294967295" */
static const char T_TOO_BIG[] =
    "\xD1\x87\xD0\xB8\xD1\x81\xD0\xBB\xD0\xBE \xD0\xB1\xD0\xBE\xD0\xBB\xD1\x8C\xD1\x88\xD0\xB5 "
    "4294967295";

/* " вне поля 128 на 128" */
static const char T_OUTSIDE[] = " \xD0\xB2\xD0\xBD\xD0\xB5 \xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8F "
                                "128 \xD0\xBD\xD0\xB0 128";

/* " не свободна" */
static const char T_NOT_FREE[] =
    " \xD0\xBD\xD0\xB5 \xD1\x81\xD0\xB2\xD0\xBE\xD0\xB1\xD0\xBE\xD0\xB4\xD0\xBD\xD0\xB0";

/* " — это старт" */
static const char T_START[] =
    " \xE2\x80\x94 \xD1\x8D\xD1\x82\xD0\xBE \xD1\x81\xD1\x82\xD0\xB0\xD1\x80\xD1\x82";

/* " уже была в строке " */
static const char T_TWICE[] = " \xD1\x83\xD0\xB6\xD0\xB5 \xD0\xB1\xD1\x8B\xD0\xBB\xD0\xB0 "
                              "\xD0\xB2 \xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB5 ";

/* " не рядом со стартом " */
static const char T_APART_START[] =
    " \xD0\xBD\xD0\xB5 \xD1\x80\xD1\x8F\xD0\xB4\xD0\xBE\xD0\xBC "
    "\xD1\x81\xD0\xBE \xD1\x81\xD1\x82\xD0\xB0\xD1\x80\xD1\x82\xD0\xBE\xD0\xBC ";

/* " не рядом с клеткой строки " */
static const char T_APART_ABOVE[] =
    " \xD0\xBD\xD0\xB5 \xD1\x80\xD1\x8F\xD0\xB4\xD0\xBE\xD0\xBC "
    "\xD1\x81 \xD0\xBA\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBA\xD0\xBE\xD0\xB9 "
    "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB8 ";

/* "рядом с клеткой " */
static const char T_NO_STOP_A[] = "\xD1\x80\xD1\x8F\xD0\xB4\xD0\xBE\xD0\xBC \xD1\x81 "
                                  "\xD0\xBA\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBA\xD0\xBE\xD0\xB9 ";

/* " нет свободной клетки у финиша" */
static const char T_NO_STOP_B[] =
    " \xD0\xBD\xD0\xB5\xD1\x82 "
    "\xD1\x81\xD0\xB2\xD0\xBE\xD0\xB1\xD0\xBE\xD0\xB4\xD0\xBD\xD0\xBE\xD0\xB9 "
    "\xD0\xBA\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8 \xD1\x83 "
    "\xD1\x84\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x88\xD0\xB0";

/* "маршрут пуст, а старт " */
static const char T_EMPTY_A[] =
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 "
    "\xD0\xBF\xD1\x83\xD1\x81\xD1\x82, \xD0\xB0 \xD1\x81\xD1\x82\xD0\xB0\xD1\x80\xD1\x82 ";

/* " не у финиша, и рядом с ним нет свободной клетки у финиша" */
static const char T_EMPTY_B[] =
    " \xD0\xBD\xD0\xB5 \xD1\x83 \xD1\x84\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x88\xD0\xB0, "
    "\xD0\xB8 \xD1\x80\xD1\x8F\xD0\xB4\xD0\xBE\xD0\xBC \xD1\x81 "
    "\xD0\xBD\xD0\xB8\xD0\xBC \xD0\xBD\xD0\xB5\xD1\x82 "
    "\xD1\x81\xD0\xB2\xD0\xBE\xD0\xB1\xD0\xBE\xD0\xB4\xD0\xBD\xD0\xBE\xD0\xB9 "
    "\xD0\xBA\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8 \xD1\x83 "
    "\xD1\x84\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x88\xD0\xB0";

/* "длина " */
static const char T_LENGTH[] = "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xB0 ";

/* ", кратчайший маршрут " */
static const char T_SHORTEST[] =
    ", \xD0\xBA\xD1\x80\xD0\xB0\xD1\x82\xD1\x87\xD0\xB0\xD0\xB9\xD1\x88\xD0\xB8\xD0\xB9 "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82 ";

/* ", кратчайшего маршрута нет" */
static const char T_NO_SHORTEST[] =
    ", \xD0\xBA\xD1\x80\xD0\xB0\xD1\x82\xD1\x87\xD0\xB0\xD0\xB9\xD1\x88\xD0\xB5\xD0\xB3\xD0\xBE "
    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82\xD0\xB0 "
    "\xD0\xBD\xD0\xB5\xD1\x82";

/* ---- verdict ---- */

/* Append "row column" for cell p. */
static void AppendCell(std::string *s, t_pos p)
{
    *s += std::to_string(p.y) + " " + std::to_string(p.x);
}

/* Return the verdict line, without a line end: valid or not, the first
 * broken rule with its line, the route's length and the shortest's. */
std::string Verdict(const t_check &check)
{
    std::string s = check.fault == F_NONE ? T_VALID : T_INVALID;
    if (check.line > 0)
        s += T_LINE + std::to_string(check.line) + ": ";
    t_pos cell = check.start;
    if (check.line > 0 && check.line <= check.cells.size())
        cell = check.cells[check.line - 1];
    switch (check.fault) {
    case F_NONE:
        break;
    case F_FORMAT:
        s += T_FORMAT;
        break;
    case F_TOO_BIG:
        s += T_TOO_BIG;
        break;
    case F_NO_STOP:
        if (check.line == 0) {
            s += T_EMPTY_A;
            AppendCell(&s, cell);
            s += T_EMPTY_B;
        } else {
            s += T_NO_STOP_A;
            AppendCell(&s, cell);
            s += T_NO_STOP_B;
        }
        break;
    default:
        s += T_CELL;
        AppendCell(&s, cell);
        if (check.fault == F_OUTSIDE)
            s += T_OUTSIDE;
        else if (check.fault == F_NOT_FREE)
            s += T_NOT_FREE;
        else if (check.fault == F_START)
            s += T_START;
        else if (check.fault == F_TWICE)
            s += T_TWICE + std::to_string(check.other);
        else if (check.fault == F_APART_START) {
            s += T_APART_START;
            AppendCell(&s, check.start);
        } else
            s += T_APART_ABOVE + std::to_string(check.line - 1);
        break;
    }
    if (check.fault != F_NONE)
        s += "; ";
    s += T_LENGTH + std::to_string(check.lines);
    if (check.shortest >= 0)
        s += T_SHORTEST + std::to_string(check.shortest);
    else
        s += T_NO_SHORTEST;
    return s;
}

/* ---- what each cell shows ---- */

enum t_mark { M_NONE, M_ROUTE, M_STOP, M_BAD };

/* The marks of the route over the grid, marks[y * MAX + x], and the extent
 * of the picture: every row and column that holds a byte or a mark. */
struct t_picture {
    std::vector<char> marks;
    std::uint32_t width, height;
};

static void Extend(t_picture *pic, t_pos p)
{
    pic->width = std::max(pic->width, p.x + 1);
    pic->height = std::max(pic->height, p.y + 1);
}

static void Mark(t_picture *pic, t_pos p, t_mark mark)
{
    if (p.x < MAX && p.y < MAX) {
        pic->marks[p.y * MAX + p.x] = static_cast<char>(mark);
        Extend(pic, p);
    }
}

static t_picture Picture(const t_check &check)
{
    t_picture pic{std::vector<char>(CELLS, M_NONE), 0, 0};
    for (std::uint32_t y = 0; y < MAX; y++)
        for (std::uint32_t x = 0; x < MAX; x++)
            if (field[y][x] != '\0') {
                t_pos p;
                p.x = x;
                p.y = y;
                Extend(&pic, p);
            }
    Extend(&pic, check.start);
    for (const t_pos &p : check.cells)
        Mark(&pic, p, M_ROUTE);
    if (check.hasStop)
        Mark(&pic, check.stop, M_STOP);
    t_pos bad;
    if (isBadCell(check, &bad))
        Mark(&pic, bad, M_BAD);
    return pic;
}

/* ---- text ---- */

/* Return the text picture: one line per row, then the verdict line. */
std::string DrawText(const t_check &check)
{
    const t_picture pic = Picture(check);
    std::string s;
    for (std::uint32_t y = 0; y < pic.height; y++) {
        std::uint32_t width = pic.width;
        while (width > 0 && field[y][width - 1] == '\0' && pic.marks[y * MAX + width - 1] == M_NONE)
            width--;
        for (std::uint32_t x = 0; x < width; x++) {
            const char c = field[y][x];
            switch (pic.marks[y * MAX + x]) {
            case M_ROUTE:
                s += CH_STEP;
                break;
            case M_STOP:
                s += '@';
                break;
            case M_BAD:
                s += 'X';
                break;
            default:
                if (c == '\0')
                    s += "\xC2\xB7"; /* · */
                else if (c >= ' ' && c <= '~')
                    s += c;
                else
                    s += "\xEF\xBF\xBD"; /* � */
                break;
            }
        }
        s += '\n';
    }
    return s + Verdict(check) + '\n';
}

/* ---- SVG ---- */

/* What a square shows, in the order of precedence, and its colour. */
enum t_look { K_BAD, K_ROUTE, K_STOP, K_START, K_FINISH, K_WALL, K_FREE, K_OTHER };
static const char *const CELL_COLOURS[] = {
    "#e040fb", /* the first bad cell: magenta */
    "#ffc107", /* route: amber */
    "#4fc3f7", /* stop cell E: light blue */
    "#2e7d32", /* start: green */
    "#d32f2f", /* finish: red */
    "#37474f", /* wall: dark slate */
    "#ffffff", /* free: white */
    "#bdbdbd", /* any other byte, NUL included: grey */
};
static const char PATH_COLOUR[] = "#0d47a1"; /* the line from S to E: dark blue */

static t_look Look(const t_check &check, const t_picture &pic, std::uint32_t x, std::uint32_t y)
{
    switch (pic.marks[y * MAX + x]) {
    case M_BAD:
        return K_BAD;
    case M_ROUTE:
        return K_ROUTE;
    case M_STOP:
        return K_STOP;
    default:
        break;
    }
    if (x == check.start.x && y == check.start.y)
        return K_START;
    switch (field[y][x]) {
    case CH_FINISH:
        return K_FINISH;
    case CH_BLOCK:
        return K_WALL;
    case CH_FREE:
        return K_FREE;
    default:
        return K_OTHER;
    }
}

/* Append the centre of cell p, in grid units, to a list of points. */
static void AppendCentre(std::string *s, t_pos p)
{
    *s += std::to_string(p.x) + ".5," + std::to_string(p.y) + ".5 ";
}

/* Return the SVG picture: a square per cell, PIXELS to a side (fewer for
 * large mazes, so that 128 by 128 cells take 640 pixels), the path as a
 * line, the verdict as its title. */
std::string DrawSvg(const t_check &check)
{
    const t_picture pic = Picture(check);
    const std::uint32_t side = std::max(pic.width, pic.height);
    const std::uint32_t pixels = std::max(4u, std::min(32u, 640u / side));
    const std::string w = std::to_string(pic.width);
    const std::string h = std::to_string(pic.height);

    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(pic.width * pixels) + "\" height=\"" +
                    std::to_string(pic.height * pixels) + "\" viewBox=\"0 0 " + w + " " + h +
                    "\">\n<title>" + Verdict(check) +
                    "</title>\n<g shape-rendering=\"crispEdges\">\n";
    for (std::uint32_t y = 0; y < pic.height; y++) {
        std::uint32_t x = 0;
        while (x < pic.width) {
            const t_look look = Look(check, pic, x, y);
            std::uint32_t end = x + 1;
            while (end < pic.width && Look(check, pic, end, y) == look)
                end++;
            s += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                 std::to_string(end - x) + "\" height=\"1\" fill=\"" + CELL_COLOURS[look] +
                 "\"/>\n";
            x = end;
        }
    }
    s += "</g>\n";

    /* The path S, last line, ..., first line, E, through the cells that lie
     * in the grid. */
    std::string points;
    AppendCentre(&points, check.start);
    for (auto it = check.cells.rbegin(); it != check.cells.rend(); ++it)
        if (it->x < MAX && it->y < MAX)
            AppendCentre(&points, *it);
    if (check.hasStop)
        AppendCentre(&points, check.stop);
    if (points.find(' ') + 1 < points.size()) {
        points.pop_back();
        s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + PATH_COLOUR +
             "\" stroke-width=\"0.2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }
    return s + "</svg>\n";
}
