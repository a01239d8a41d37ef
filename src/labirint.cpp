/* labirint.cpp -- maze solver.
 *
 * The maze lives in a fixed 128 by 128 grid of bytes. The search is a
 * depth-first walk that keeps its memory in the grid itself: a cell it steps
 * out of becomes "*", a dead end becomes "#", and the trail (a linked stack
 * of positions) holds the route walked so far. The driver calls Step,
 * isBlock, StepBack and isFinish in a loop until the current cell lies
 * beside the finish; Save then writes the trail as "row column" lines.
 *
 * Every read of a neighbour goes through GetCell, so a position outside the
 * grid reads as NUL and nothing outside field is ever touched.
 *
 * Nothing here opens a file: the loader reads and the route writer writes a
 * stream, so that every target builds this file, the browser's included.
 * Load and Save, which open the named files, are in files.cpp. */

#include "labirint.h"

#include "digits.h"

#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

LABIRINT_STATE char field[MAX][MAX];   /* the maze, row after row; NUL where nothing was loaded */
LABIRINT_STATE t_pos border;           /* width of the last non-empty line, index of the last row */
LABIRINT_STATE t_pos current;          /* where the search stands */
LABIRINT_STATE t_item *back = nullptr; /* top of the trail */

/* ---- trail ---- */

/* Trail nodes are carved out of heap blocks of NODES_PER_BLOCK. A popped
 * node goes onto the spare list, and a push takes a spare node first: the
 * search pushes and pops about once per pass, and this spares it a malloc
 * and a free each time. The blocks live until the program ends (with a state a thread,
 * until the thread ends). */
constexpr std::size_t NODES_PER_BLOCK = 1024;
static LABIRINT_STATE std::vector<std::unique_ptr<t_item[]>>
    blocks;                                    /* a thread's, freed when it ends */
static LABIRINT_STATE t_item *spare = nullptr; /* released nodes, linked through next */
/* The rows of field that may hold a byte written since the last Reset: the rows it clears.
 * A load stores rows, and the search writes the cells it stands on: free cells a load
 * stored, and the first one, current as a load or Reset left it, which is (0, 0) unless a
 * ">" in a row stored says otherwise. So row 0 is always among them. */
static LABIRINT_STATE std::uint32_t rowsUsed = 1;

/* Push a node holding pos on the trail. */
static void Push(t_pos pos)
{
    if (spare == nullptr) {
        t_item *block = new t_item[NODES_PER_BLOCK];
        blocks.emplace_back(block);
        for (std::size_t i = 0; i < NODES_PER_BLOCK; i++) {
            block[i].next = spare;
            spare = &block[i];
        }
    }
    t_item *item = spare;
    spare = item->next;
    item->pos = pos;
    item->next = back;
    back = item;
}

/* Pop the top node of a trail that is not empty and release it. */
static void Pop()
{
    t_item *top = back;
    back = top->next;
    top->next = spare;
    spare = top;
}

/* Release every node of the trail. */
static void ClearTrail()
{
    while (back != nullptr)
        Pop();
}

/* Reset the whole solver state to what it is at program start: of field only the rows that
 * may hold a byte (rowsUsed), as the rest is NUL still. */
void Reset()
{
    std::memset(field, 0, std::size_t{rowsUsed} * MAX);
    rowsUsed = 1; /* current is (0, 0) again */
    border = t_pos();
    current = t_pos();
    ClearTrail();
}

/* ---- grid ---- */

/* Return the cell at (x, y), or NUL when it lies outside the grid. A
 * position left of column 0 or above row 0 wraps to a huge unsigned value
 * and so reads as outside too. */
char GetCell(std::uint32_t x, std::uint32_t y)
{
    return (x < MAX && y < MAX) ? field[y][x] : '\0';
}

/* Find the first free neighbour of current that Step may enter, in the
 * order left, up, right, down. Store it in *to and return true, or return
 * false when there is none. The left and up tests are > 1, not > 0, on
 * purpose: a move never ends in column 0 or row 0. The right and down tests
 * let a move end in column border.x and row border.y themselves. */
static bool FindMove(t_pos *to)
{
    const std::uint32_t x = current.x;
    const std::uint32_t y = current.y;
    *to = current;
    if (x > 1 && GetCell(x - 1, y) == CH_FREE)
        to->x = x - 1;
    else if (y > 1 && GetCell(x, y - 1) == CH_FREE)
        to->y = y - 1;
    else if (x < border.x && GetCell(x + 1, y) == CH_FREE)
        to->x = x + 1;
    else if (y < border.y && GetCell(x, y + 1) == CH_FREE)
        to->y = y + 1;
    else
        return false;
    return true;
}

/* ---- search steps ---- */

/* Mark the current cell "*", push it, and move to its first free neighbour.
 * When there is none, undo the push and stay. Returns 0. */
int Step()
{
    t_pos to;
    field[current.y][current.x] = CH_STEP;
    Push(current);
    if (FindMove(&to))
        current = to;
    else
        Pop();
    return 0;
}

/* Return true when the current cell has neither a free neighbour that Step
 * may enter nor the finish beside it. A free cell that Step may not enter
 * does not count: otherwise such a cell would never be left. */
bool isBlock()
{
    t_pos to;
    return !FindMove(&to) && isFinish();
}

/* Wall off the current cell with "#" and return to the cell on top of the
 * trail, popping it. Returns 0, or -1 with nothing changed when the trail is
 * empty: the search has nowhere left to go. */
int StepBack()
{
    if (back == nullptr)
        return -1;
    field[current.y][current.x] = CH_BLOCK;
    current = back->pos;
    Pop();
    return 0;
}

/* Return true while no neighbour of the current cell is the finish. */
bool isFinish()
{
    const std::uint32_t x = current.x;
    const std::uint32_t y = current.y;
    return GetCell(x - 1, y) != CH_FINISH && GetCell(x, y - 1) != CH_FINISH &&
           GetCell(x + 1, y) != CH_FINISH && GetCell(x, y + 1) != CH_FINISH;
}

/* ---- maze file ---- */

/* Return which of the grid's limits a line of len stored bytes breaks as
 * row index row: too long for a row, not empty below the last row, or
 * MISFIT_NONE (blank lines fit anywhere). The one place of the loader's
 * limits: the loader and FindMisfit both ask it. */
static t_misfit_kind CheckLine(std::size_t len, std::uint64_t row)
{
    if (len > MAX)
        return MISFIT_WIDE;
    if (len > 0 && row >= MAX)
        return MISFIT_TALL;
    return MISFIT_NONE;
}

/* Read the next line of in into line, which holds MAX + 2 bytes: 0, with its
 * length without the line feed in *len and whether a line feed ended it in
 * *lineFeed; 1 for a line too long for the buffer, so too long for a row;
 * -1 when the stream fails. */
static int ReadLine(std::istream &in, char *line, std::size_t *len, bool *lineFeed)
{
    in.getline(line, MAX + 2);
    if (in.bad())
        return -1;
    if (in.fail() && !in.eof())
        return 1; /* getline stopped at a full buffer */
    *lineFeed = !in.eof();
    *len = static_cast<std::size_t>(in.gcount());
    if (*lineFeed)
        --*len; /* gcount counts the line feed */
    return 0;
}

std::size_t LineCells(const char *line, std::size_t len, bool lineFeed)
{
    return (lineFeed && len > 0 && line[len - 1] == '\r') ? len - 1 : len;
}

/* Store one line of a maze picture, len bytes without its line feed, as row
 * border.y: the loader's rules, which LoadFrom, LoadRows and LoadPiece
 * share. A CR right before the line feed is dropped (LineCells); every
 * other byte is stored as it is. A non-empty line sets border.x to its
 * length, and a ">" in it sets current. Returns the bytes stored (0 for an
 * empty line), or -1 when the line is longer than a grid row or comes below
 * the grid's last row. */
static int StoreLine(const char *line, std::size_t len, bool lineFeed)
{
    len = LineCells(line, len, lineFeed);
    if (CheckLine(len, border.y) != MISFIT_NONE)
        return -1;
    if (len > 0) {
        border.x = static_cast<std::uint32_t>(len);
        if (border.y >= rowsUsed)
            rowsUsed = border.y + 1;
        for (std::uint32_t i = 0; i < border.x; i++) {
            field[border.y][i] = line[i];
            if (line[i] == CH_START) {
                current.x = i;
                current.y = border.y;
            }
        }
    }
    /* Even an empty line takes a row, so a final line feed makes border.y
     * one past the last text row. Past the grid the count stops at MAX + 1:
     * all it must tell there is that a non-empty line comes too late, and
     * blank lines, allowed in any number, must not wrap it back into the
     * grid. */
    if (border.y <= MAX)
        border.y++;
    return static_cast<int>(len);
}

/* Read a maze picture from in into the grid: line j, character i becomes
 * cell (i, j). Sets border to the width of the last non-empty line and the
 * index of the last row (at most MAX), current to the last ">" found, and
 * empties the trail (StoreLine has the rules). Reading is bounded by one
 * grid line at a time. Returns 0, or -1 when the stream fails or the
 * picture is larger than the grid (the grid may then hold part of it). */
int LoadFrom(std::istream &in)
{
    char line[MAX + 2]; /* one row, a CR, and the NUL that getline adds */

    border = t_pos();
    while (!in.eof()) {
        std::size_t len = 0;
        bool lineFeed = false;
        if (ReadLine(in, line, &len, &lineFeed) != 0)
            return -1; /* a read error, or a line too long for the buffer */
        if (StoreLine(line, len, lineFeed) < 0)
            return -1;
    }
    border.y--;
    ClearTrail();
    return 0;
}

/* Read a maze picture from in as LoadFrom reads it, storing nothing, and
 * return the first line that does not fit the grid, numbered from 1, and
 * which limit it breaks; MISFIT_NONE with line 0 when every line fits. */
t_misfit FindMisfit(std::istream &in)
{
    char line[MAX + 2];
    t_misfit misfit;
    for (std::uint64_t row = 0; !in.eof(); row++) {
        std::size_t len = 0;
        bool lineFeed = false;
        const int read = ReadLine(in, line, &len, &lineFeed);
        misfit.line = row + 1;
        if (read < 0)
            misfit.kind = MISFIT_READ;
        else if (read > 0)
            misfit.kind = MISFIT_WIDE;
        else
            misfit.kind = CheckLine(LineCells(line, len, lineFeed), row);
        if (misfit.kind != MISFIT_NONE)
            return misfit;
    }
    misfit.line = 0;
    return misfit;
}

/* Load count rows of width bytes each, as LoadFrom loads a file of those
 * lines each ending with a line feed: the same rules, with no text made
 * and read again. Returns 0, or -1 when they do not fit the grid. */
int LoadRows(const char (&rows)[MAX][MAX], std::uint32_t count, std::uint32_t width)
{
    if (count > MAX || width > MAX)
        return -1;
    border = t_pos();
    for (std::uint32_t y = 0; y < count; y++)
        if (StoreLine(rows[y], width, true) < 0)
            return -1;
    StoreLine(nullptr, 0, false); /* the empty line after the last line feed */
    border.y--;
    ClearTrail();
    return 0;
}

/* ---- a maze file in pieces ---- */

void StartPieces(t_pieces *pieces)
{
    border = t_pos();
    pieces->len = 0;
    pieces->failed = false;
    pieces->lines = 0;
    pieces->misfit = t_misfit();
    pieces->rows.clear();
    pieces->blank.clear();
}

/* Store the line gathered in pieces, as StoreLine does, and keep its bytes (with the line feed
 * when it has one) among the rows when it is not empty, or among the blank lines after them
 * while a non-empty line could still come. */
static void EndLine(t_pieces *pieces, bool lineFeed)
{
    const int stored = StoreLine(pieces->line, pieces->len, lineFeed);
    pieces->lines++;
    if (stored < 0) {
        pieces->failed = true;
        pieces->misfit.kind = CheckLine(LineCells(pieces->line, pieces->len, lineFeed), MAX);
        pieces->misfit.line = pieces->lines;
        return;
    }
    if (pieces->keep) {
        std::string &to = stored > 0 ? pieces->rows : pieces->blank;
        if (stored > 0) {
            to += pieces->blank;
            pieces->blank.clear();
        }
        if (stored > 0 || border.y < MAX) {
            to.append(pieces->line, pieces->len);
            if (lineFeed)
                to += '\n';
        }
    }
    pieces->len = 0;
}

/* Split the bytes into lines at each line feed, as LoadFrom's getline splits a stream: a line
 * is gathered up to MAX + 1 bytes (a row and a CR), and one longer fails the load there. */
int LoadPiece(t_pieces *pieces, const char *bytes, std::size_t n)
{
    const char *p = bytes;
    const char *const end = bytes + n;
    while (p < end && !pieces->failed) {
        /* Past the grid only empty lines may come, and one does nothing but count: a run of
         * line feeds is counted at once (a file of a maze and millions of blank lines). */
        if (pieces->len == 0 && border.y > MAX) {
            const char *run = p;
            while (run < end && *run == '\n')
                run++;
            pieces->lines += static_cast<std::uint64_t>(run - p);
            p = run;
            if (p == end)
                break;
        }
        const auto *eol =
            static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const auto take = static_cast<std::size_t>((eol != nullptr ? eol : end) - p);
        if (take > sizeof pieces->line - pieces->len) {
            pieces->failed = true; /* a line too long for the grid */
            pieces->misfit.kind = MISFIT_WIDE;
            pieces->misfit.line = pieces->lines + 1;
            break;
        }
        std::memcpy(pieces->line + pieces->len, p, take);
        pieces->len += take;
        if (eol == nullptr)
            break;
        EndLine(pieces, true);
        p = eol + 1;
    }
    return pieces->failed ? -1 : 0;
}

int EndPieces(t_pieces *pieces)
{
    if (!pieces->failed)
        EndLine(pieces, false); /* the last line, ended by the end of the file */
    if (pieces->failed)
        return -1;
    border.y--;
    ClearTrail();
    return 0;
}

/* ---- route file ---- */

/* Write the trail to out, top first, one "row column" line per node,
 * popping each node written. The bottom node (the start) is neither written
 * nor popped, so a trail of fewer than two nodes writes nothing. The lines
 * are gathered in a buffer and written a block at a time. Returns 0, or -1
 * when out has failed. */
int SaveTo(std::ostream &out)
{
    char buf[8192];
    char *const end = buf + sizeof buf;
    char *p = buf;
    const std::size_t longest = 2 * 10 + 2; /* two 32-bit numbers, " ", "\n" */

    while (back != nullptr && back->next != nullptr) {
        if (static_cast<std::size_t>(end - p) < longest) {
            out.write(buf, p - buf);
            p = buf;
        }
        p = PutDigits(p, back->pos.y);
        *p++ = ' ';
        p = PutDigits(p, back->pos.x);
        *p++ = '\n';
        Pop();
    }
    out.write(buf, p - buf);
    return out.fail() ? -1 : 0;
}
