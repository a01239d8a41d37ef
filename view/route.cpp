/* route.cpp -- reads a route file and checks it as a path through the maze.
 *
 * A route file lists the route backwards, one "row column" line per cell:
 * the path it stands for is the start S, the last line's cell, ..., the
 * first line's cell, then a stop cell E beside the finish that the file
 * leaves out. The checker reads the maze as loaded, a value it is handed,
 * and writes nothing there. Lines are checked from the top, each against its
 * own rules and then against the line above; the stop is checked last. */

#include "view.h"

#include <cstdint>
#include <vector>

/* ---- reader ---- */

/* Parse an unsigned decimal number without sign or leading zero from
 * [*p, end). Returns F_NONE and advances *p, F_FORMAT when there is none, or
 * F_TOO_BIG when it does not fit 32 bits. */
static t_fault ReadNumber(const char **p, const char *end, std::uint32_t *n)
{
    const char *s = *p;
    std::uint64_t value = 0;
    bool tooBig = false;
    while (s < end && *s >= '0' && *s <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(*s - '0');
        if (value > UINT32_MAX) {
            tooBig = true;
            value = 0; /* keep counting digits; the value no longer matters */
        }
        s++;
    }
    if (s == *p || (**p == '0' && s - *p > 1))
        return F_FORMAT;
    *p = s;
    *n = static_cast<std::uint32_t>(value);
    return tooBig ? F_TOO_BIG : F_NONE;
}

/* Parse one line, without its line end, as "row column". Returns F_NONE
 * with the cell in *cell, F_FORMAT or F_TOO_BIG. A line that is malformed
 * is F_FORMAT even when a number in it is also too big. */
static t_fault ParseLine(const char *p, const char *end, t_pos *cell)
{
    const t_fault row = ReadNumber(&p, end, &cell->y);
    if (row == F_FORMAT || p == end || *p != ' ')
        return F_FORMAT;
    p++;
    const t_fault column = ReadNumber(&p, end, &cell->x);
    if (column == F_FORMAT || p != end)
        return F_FORMAT;
    return row != F_NONE ? row : column;
}

/* Read the lines of a route file into check: the cells up to the first
 * malformed line, and the number of lines. A line ends at LF or CR LF; the
 * last one may have no line end. Sets the fault of the first malformed line
 * and its number; the rules on the cells are left to CheckRoute. */
void ReadRoute(const std::string &text, t_check *check)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    check->cells.clear();
    check->lines = 0;
    check->fault = F_NONE;
    check->line = 0;
    while (p < end) {
        const char *eol = p;
        while (eol < end && *eol != '\n')
            eol++;
        const char *stop = eol;
        if (eol < end && stop > p && stop[-1] == '\r')
            stop--;
        check->lines++;
        if (check->fault == F_NONE) {
            t_pos cell;
            const t_fault fault = ParseLine(p, stop, &cell);
            if (fault == F_NONE) {
                check->cells.push_back(cell);
            } else {
                check->fault = fault;
                check->line = check->lines;
            }
        }
        p = eol < end ? eol + 1 : end;
    }
}

/* ---- checker ---- */

/* The rule that line i (from 0) of the route breaks in grid, or F_NONE:
 * first its own cell's rules, then whether it is beside the line above, and
 * for the last line whether it is beside the start. line[y * MAX + x] is
 * the line, from 1, that first held (x, y), or 0. */
static t_fault LineFault(const t_grid &grid, const t_check &check, std::size_t i,
                         std::vector<std::size_t> &line, std::size_t *other)
{
    const t_pos c = check.cells[i];
    if (c.x >= MAX || c.y >= MAX)
        return F_OUTSIDE;
    if (isSame(c, check.start))
        return F_START;
    if (grid[c.y][c.x] != CH_FREE)
        return F_NOT_FREE;
    std::size_t &first = line[c.y * MAX + c.x];
    if (first != 0) {
        *other = first;
        return F_TWICE;
    }
    first = i + 1;
    if (i > 0 && !isBeside(c, check.cells[i - 1]))
        return F_APART_ABOVE;
    if (i + 1 == check.cells.size() && check.fault == F_NONE && !isBeside(c, check.start))
        return F_APART_START; /* the last line: the path begins at S */
    return F_NONE;
}

/* Find the stop: the first neighbour of from, in the fixed order, that is
 * free in grid, lies beside a "<" and is not on the path. Returns whether
 * there is one; line is LineFault's map of the path. */
static bool FindStop(const t_grid &grid, const t_check &check, t_pos from,
                     const std::vector<std::size_t> &line, t_pos *stop)
{
    t_pos next[4];
    GetNeighbours(from, next);
    for (const t_pos &e : next) {
        if (CellOf(grid, e) == CH_FREE && !isSame(e, check.start) && line[e.y * MAX + e.x] == 0 &&
            isBesideFinish(grid, e)) {
            *stop = e;
            return true;
        }
    }
    return false;
}

/* Check the route that ReadRoute left in check against maze: sets start to
 * where the solver starts, the first fault and its line (a malformed line
 * stands unless a line above it breaks a rule), the stop when the route
 * reaches one, and the length of the shortest route. */
void CheckRoute(const t_loaded &maze, t_check *check)
{
    check->start = maze.start; /* the loader's start: the last ">", or (0, 0) */
    check->hasStop = false;
    check->other = 0;
    check->good = 0;
    t_bfs bfs;
    check->shortest = FindShortest(maze.grid, check->start, &bfs);

    std::vector<std::size_t> line(CELLS, 0);
    for (std::size_t i = 0; i < check->cells.size(); i++) {
        std::size_t other = 0;
        const t_fault fault = LineFault(maze.grid, *check, i, line, &other);
        if (fault != F_NONE) {
            check->fault = fault;
            check->line = i + 1;
            check->other = other;
            return;
        }
        check->good = i + 1;
    }
    if (check->fault != F_NONE)
        return; /* the malformed line, below every good one */

    if (check->cells.empty()) {
        /* The search ended on the start itself, or on a neighbour of it. */
        if (isBesideFinish(maze.grid, check->start))
            return;
        check->hasStop = FindStop(maze.grid, *check, check->start, line, &check->stop);
    } else {
        check->hasStop = FindStop(maze.grid, *check, check->cells[0], line, &check->stop);
    }
    if (!check->hasStop) {
        check->fault = F_NO_STOP;
        check->line = check->cells.empty() ? 0 : 1;
    }
}

/* Return whether the first fault lies on a cell of the grid, and which:
 * the cell of its line, or the start when an empty route has no stop. */
bool isBadCell(const t_check &check, t_pos *cell)
{
    switch (check.fault) {
    case F_NONE:
    case F_FORMAT:
    case F_TOO_BIG:
    case F_OUTSIDE:
        return false;
    default:
        *cell = check.line == 0 ? check.start : check.cells[check.line - 1];
        return true;
    }
}
