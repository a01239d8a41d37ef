/* jsonl.cpp -- a maze as one line of a data set (JSON Lines): the keys of
 * FIELD_TABLE that were asked for, in its order. The seed is a string, so
 * that a reader whose numbers are doubles (jq, JavaScript) keeps its
 * digits; the rows are those -o writes, the path runs from the start to the
 * finish, the solution is what --solution writes and the figures are what
 * labirint-view --stats --json prints (that very writer, AppendJson).
 *
 * A line computes only what its keys need: the search from the start, which
 * the path, the solution and the figures share (for far ends it is the one
 * that placed them), and the solver's run for the figures alone. The text
 * is written straight into the chunk's string, its numbers by the one digit
 * writer. */

#include "catalogue.h"
#include "digits.h"
#include "gen.h"

#include <algorithm>
#include <cstring>

/* ---- the keys asked for ---- */

/* Return the keys of the rows of FIELD_TABLE for which row says yes. */
static t_fields FieldsWhere(bool t_field_row::*row)
{
    t_fields fields = 0;
    for (int f = 0; f < FIELDS; f++)
        if (FIELD_TABLE[f].*row)
            fields |= FieldBit(static_cast<t_field>(f));
    return fields;
}

t_fields DefaultFields()
{
    return FieldsWhere(&t_field_row::byDefault);
}

bool ReadFields(const std::string &list, t_fields *fields, std::string *message)
{
    t_fields asked = FieldsWhere(&t_field_row::always);
    t_fields named = 0; /* the configuration's names too, which are asked for anyway */
    std::size_t begin = 0;
    while (begin <= list.size() && !list.empty()) { /* "": the configuration alone (Python's []) */
        const std::size_t comma = std::min(list.find(',', begin), list.size());
        const std::string name = list.substr(begin, comma - begin);
        begin = comma + 1;
        if (name.empty()) { /* "maze," or ",maze": a name left out, or a comma too many */
            *message = Fill(MSG_FIELD_EMPTY, {QuoteName(list)});
            return false;
        }
        std::size_t row = 0;
        if (!FindRow(FIELD_TABLE, name, &row)) {
            *message = Fill(MSG_FIELD, {QuoteName(name), JoinAll(NamesOf(ChoicesOf(FIELD_TABLE)))});
            return false;
        }
        const t_fields bit = FieldBit(static_cast<t_field>(row));
        if ((named & bit) != 0) {
            *message = Fill(MSG_FIELD_TWICE, {QuoteName(list), QuoteName(name)});
            return false;
        }
        named |= bit;
        asked |= bit;
    }
    *fields = asked;
    return true;
}

/* ---- the figures ---- */

void MeasureGenerated(const t_maze &maze, t_bfs *reach, const t_guard &guard, t_figures *f)
{
    t_figures solver;
    RunSolverOn(maze, guard, &solver);
    /* The loaded grid is the maze's own, its start the maze's, its width the maze's. */
    MeasureSearched(maze.grid, maze.start, maze.width, reach, f, true);
    f->dfs = solver.dfs;
    f->walledOff = solver.walledOff;
    JudgeSearches(f);
}

/* ---- the text ---- */

/* Return whether one of the 8 bytes of w is below 0x20, a '"' or a '\\': one a string escapes.
 * A byte of v is 0 where (v - 1) borrows into its top bit and v's top bit is clear. */
static bool hasEscape(std::uint64_t w)
{
    constexpr std::uint64_t ONES = 0x0101010101010101;
    constexpr std::uint64_t TOPS = 0x8080808080808080;
    const std::uint64_t quote = w ^ (ONES * '"');
    const std::uint64_t slash = w ^ (ONES * '\\');
    return ((((w - ONES * 0x20) & ~w) | ((quote - ONES) & ~quote) | ((slash - ONES) & ~slash)) &
            TOPS) != 0;
}

void PutJsonString(const char *text, std::size_t length, std::string *s)
{
    static const char HEX[] = "0123456789abcdef";
    *s += '"';
    std::size_t plain = 0; /* where the bytes not yet appended begin */
    for (std::size_t i = 0; i < length; i++) {
        /* Eight plain bytes at a time, as a maze's rows are: a byte at a time where one is not. */
        if (i % 8 == 0) {
            std::uint64_t w = 0;
            while (i + 8 <= length && (std::memcpy(&w, text + i, 8), !hasEscape(w)))
                i += 8;
            if (i == length)
                break;
        }
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        s->append(text + plain, i - plain);
        plain = i + 1;
        if (u >= 0x20) {
            *s += '\\';
            *s += text[i];
        } else {
            const char escape[] = {'\\', 'u', '0', '0', HEX[u >> 4], HEX[u & 15]};
            s->append(escape, sizeof escape);
        }
    }
    s->append(text + plain, length - plain);
    *s += '"';
}

/* Append a C string as a JSON string. */
static void PutName(const char *name, std::string *s)
{
    PutJsonString(name, std::strlen(name), s);
}

/* Append n in decimal. */
static void PutUnsigned(std::uint64_t n, std::string *s)
{
    char digits[DIGITS_MAX];
    s->append(digits, PutDigits(digits, n));
}

/* Return how many decimal digits n takes. */
static constexpr std::size_t DigitsOf(std::uint64_t n)
{
    return n < 10 ? 1 : 1 + DigitsOf(n / 10);
}

/* A cell pair's bytes: "[127, 127]" at most, coordinates below 1,000. Its coordinates are below
 * MAX: the brackets, the comma and space, and each coordinate's digits must fit. */
constexpr std::size_t CELL_TEXT = 10;
static_assert(4 + 2 * DigitsOf(MAX - 1) <= CELL_TEXT, "a cell pair of the grid fits CELL_TEXT");

/* Write cell as a JSON pair, [row, column], at p, at most CELL_TEXT bytes: returns its end. */
static char *PutPair(char *p, t_pos cell)
{
    *p++ = '[';
    p = PutDigits(p, cell.y);
    *p++ = ',';
    *p++ = ' ';
    p = PutDigits(p, cell.x);
    *p++ = ']';
    return p;
}

/* Append cell as a JSON pair. */
static void PutCell(t_pos cell, std::string *s)
{
    char pair[CELL_TEXT];
    s->append(pair, PutPair(pair, cell));
}

/* Append the cells as a JSON array of pairs, written in place. */
static void PutCells(const std::vector<t_pos> &cells, std::string *s)
{
    const std::size_t at = s->size();
    s->resize(at + 2 + (CELL_TEXT + 2) * cells.size());
    char *const begin = &(*s)[0];
    char *p = begin + at;
    *p++ = '[';
    for (std::size_t i = 0; i < cells.size(); i++) {
        if (i > 0) {
            *p++ = ',';
            *p++ = ' ';
        }
        p = PutPair(p, cells[i]);
    }
    *p++ = ']';
    s->resize(static_cast<std::size_t>(p - begin));
}

/* Append the key's name as a line writes it: ", \"name\": ", the comma left out for the first,
 * which is always the format. */
static void PutFieldName(t_field f, std::string *s)
{
    if (f != FIELD_FORMAT)
        *s += ", ";
    *s += '"';
    *s += FIELD_TABLE[f].name;
    *s += "\": ";
}

/* Return the path from the start to the finish of maze, made with reach (Generate) and reach's
 * shortest route found (its lines as a route file lists them, backwards), both ends included:
 * the start, the lines from the last, the stop beside the finish, the finish; empty when there
 * is none. */
static std::vector<t_pos> PathCells(const t_maze &maze, const t_bfs &reach,
                                    const std::vector<t_pos> &lines)
{
    if (!reach.found)
        return {};
    std::vector<t_pos> path = RoutePath(maze.start, lines, reach.stop);
    path.push_back(maze.finish);
    return path;
}

std::vector<t_pos> MazePath(const t_maze &maze, t_bfs *reach)
{
    std::size_t taken = 0;
    ShortestFromSearch(maze.grid, reach, &taken);
    return PathCells(maze, *reach, ShortestRoute(*reach));
}

void AddDataLine(const t_options &options, t_fields fields, const t_guard &guard, t_line_work *work,
                 std::string *s)
{
    fields |= FieldsWhere(&t_field_row::always);
    const auto has = [fields](t_field f) { return (fields & FieldBit(f)) != 0; };
    const bool routes = has(FIELD_PATH) || has(FIELD_SOLUTION);
    const bool searched = routes || has(FIELD_FIGURES);
    t_maze &maze = work->maze;
    maze.reach = searched ? &work->reach : nullptr;
    Generate(options, &maze);
    maze.reach = nullptr;
    std::vector<t_pos> route;                 /* without the figures */
    const std::vector<t_pos> *lines = &route; /* the shortest route's, as a route file lists them */
    if (has(FIELD_FIGURES)) {
        MeasureGenerated(maze, &work->reach, guard, &work->figures);
        lines = &work->figures.bfs.cells;
    } else if (routes) {
        std::size_t taken = 0;
        ShortestFromSearch(maze.grid, &work->reach, &taken);
        route = ShortestRoute(work->reach);
    }

    *s += '{';
    for (int i = 0; i < FIELDS; i++) {
        const auto f = static_cast<t_field>(i);
        if (!has(f))
            continue;
        PutFieldName(f, s);
        switch (f) {
        case FIELD_FORMAT:
            PutUnsigned(LINE_FORMAT, s);
            break;
        case FIELD_VERSION:
            PutName(LABIRINT_VERSION, s);
            break;
        case FIELD_SEED:
            *s += '"';
            PutUnsigned(options.seed, s);
            *s += '"';
            break;
        case FIELD_ALGORITHM:
            PutName(ALGORITHMS[options.algorithm].name, s);
            break;
        case FIELD_SIZE:
            *s += '[';
            PutUnsigned(maze.width, s);
            *s += ", ";
            PutUnsigned(maze.height, s);
            *s += ']';
            break;
        case FIELD_BRAID:
            PutUnsigned(options.braid, s);
            break;
        case FIELD_ENDS:
            PutName(ENDS_TABLE[options.ends].name, s);
            break;
        case FIELD_START:
            PutCell(maze.start, s);
            break;
        case FIELD_FINISH:
            PutCell(maze.finish, s);
            break;
        case FIELD_MAZE:
            *s += '[';
            for (std::uint32_t y = 0; y < maze.height; y++) {
                if (y > 0)
                    *s += ", ";
                PutJsonString(maze.grid[y], maze.width, s);
            }
            *s += ']';
            break;
        case FIELD_PATH:
            PutCells(PathCells(maze, work->reach, *lines), s);
            break;
        case FIELD_SOLUTION:
            PutCells(*lines, s);
            break;
        case FIELD_FIGURES:
            AppendJson(work->figures, s);
            break;
        case FIELDS:
            break;
        }
    }
    *s += "}\n";
}
