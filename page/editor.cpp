/* editor.cpp -- the page's editor: a maze edited as in a path-finding
 * visualiser. Walls are drawn and wiped by a click or a drag, the start and
 * a finish are dragged from free cell to free cell and never erased, and
 * every step (an edit, a drag, a maze opened) can be undone and done again.
 *
 * The maze is its text, as a file holds it. An edit changes the byte of the
 * cell in its line, or lengthens a shorter line with NULs (the cells the
 * line never had) up to the cell, and the text is loaded again by the
 * solver's loader: what is edited is what a file of that text loads. */

#include "page.h"

#include <cstddef>
#include <cstdint>
#include <string>

/* Steps kept to undo; the oldest goes first. A step is a maze text of at most 16.6 KB. */
constexpr std::size_t UNDO_STEPS = 256;

/* ---- the text ---- */

/* Find line y of text: the offset of its first byte in *at and its cells (LineCells) in
 * *cells. Returns false when text has no line y. */
static bool FindLine(const std::string &text, std::uint32_t y, std::size_t *at, std::size_t *cells)
{
    std::size_t begin = 0;
    for (std::uint32_t j = 0; j < y; j++) {
        const std::size_t feed = text.find('\n', begin);
        if (feed == std::string::npos)
            return false;
        begin = feed + 1;
    }
    const std::size_t feed = text.find('\n', begin);
    const std::size_t end = feed == std::string::npos ? text.size() : feed;
    *at = begin;
    *cells = LineCells(text.data() + begin, end - begin, feed != std::string::npos);
    return true;
}

/* Put byte c as cell p of the maze text: false when the text has no line for it. */
static bool PutCell(std::string *text, t_pos p, char c)
{
    std::size_t at = 0;
    std::size_t cells = 0;
    if (p.x >= MAX || !FindLine(*text, p.y, &at, &cells))
        return false;
    if (p.x < cells)
        (*text)[at + p.x] = c;
    else
        text->insert(at + cells, std::string(p.x - cells, '\0') + c);
    return true;
}

/* Return the byte of cell p of the maze as loaded, NUL outside the grid. */
static char LoadedByte(const t_editor &editor, t_pos p)
{
    return CellOf(editor.maze.grid, p);
}

/* ---- steps ---- */

/* Make text the maze, as one step: the text it replaces is kept to undo (once a stroke), and
 * what was undone is forgotten. Returns false, changing nothing, when text does not load. */
static bool Commit(t_editor *editor, const std::string &text)
{
    t_loaded maze;
    if (LoadMazeText(text.data(), text.size(), &maze) < 0)
        return false;
    if (editor->has && !(editor->stroke && editor->stepped)) {
        editor->undo.push_back(editor->text);
        if (editor->undo.size() > UNDO_STEPS)
            editor->undo.erase(editor->undo.begin());
    }
    editor->stepped = true;
    editor->redo.clear();
    editor->text = text;
    editor->maze = maze;
    editor->has = true;
    return true;
}

/* Take text from one list of steps back as the maze, keeping the maze's on the other. */
static bool Swap(t_editor *editor, std::vector<std::string> *from, std::vector<std::string> *to)
{
    if (from->empty())
        return false;
    to->push_back(editor->text);
    editor->text = from->back();
    from->pop_back();
    LoadMazeText(editor->text.data(), editor->text.size(), &editor->maze); /* it loaded before */
    editor->stroke = false;
    return true;
}

bool OpenMaze(t_editor *editor, const std::string &text)
{
    editor->stroke = false;
    return Commit(editor, text);
}

bool UndoEdit(t_editor *editor)
{
    return Swap(editor, &editor->undo, &editor->redo);
}

bool RedoEdit(t_editor *editor)
{
    return Swap(editor, &editor->redo, &editor->undo);
}

/* ---- cells ---- */

bool isStartAt(const t_editor &editor, t_pos p)
{
    return LoadedByte(editor, p) == CH_START && isSame(p, editor.maze.start);
}

/* Return whether p is an end: the start, or a finish. */
static bool isEnd(const t_editor &editor, t_pos p)
{
    return isStartAt(editor, p) || LoadedByte(editor, p) == CH_FINISH;
}

/* Put the start at p, a free cell: every ">" is freed first, as the loader takes the last. */
static bool MoveStart(t_editor *editor, t_pos p)
{
    if (LoadedByte(*editor, p) != CH_FREE)
        return false;
    std::string text = editor->text;
    for (std::uint32_t y = 0; y < MAX; y++)
        for (std::uint32_t x = 0; x < MAX; x++)
            if (editor->maze.grid[y][x] == CH_START) {
                t_pos q;
                q.x = x;
                q.y = y;
                PutCell(&text, q, CH_FREE);
            }
    return PutCell(&text, p, CH_START) && Commit(editor, text);
}

/* Move the finish at from (none when it holds no "<") to p, a free cell. */
static bool MoveFinish(t_editor *editor, t_pos from, t_pos p)
{
    if (LoadedByte(*editor, p) != CH_FREE)
        return false;
    std::string text = editor->text;
    if (LoadedByte(*editor, from) == CH_FINISH)
        PutCell(&text, from, CH_FREE);
    return PutCell(&text, p, CH_FINISH) && Commit(editor, text);
}

/* Put the stroke's byte at p unless p is an end or holds it already. */
static bool PutWall(t_editor *editor, t_pos p)
{
    if (isEnd(*editor, p) || LoadedByte(*editor, p) == editor->put)
        return false;
    std::string text = editor->text;
    return PutCell(&text, p, editor->put) && Commit(editor, text);
}

bool StartStroke(t_editor *editor, t_pos p)
{
    editor->stroke = true;
    editor->stepped = false;
    editor->from = p;
    if (isStartAt(*editor, p)) {
        editor->dragging = DRAG_START;
        return false;
    }
    if (LoadedByte(*editor, p) == CH_FINISH) {
        editor->dragging = DRAG_FINISH;
        return false;
    }
    editor->dragging = DRAG_WALL;
    editor->put = LoadedByte(*editor, p) == CH_BLOCK ? CH_FREE : CH_BLOCK;
    return PutWall(editor, p);
}

bool StrokeTo(t_editor *editor, t_pos p)
{
    if (!editor->stroke)
        return false;
    switch (editor->dragging) {
    case DRAG_START:
        return MoveStart(editor, p);
    case DRAG_FINISH:
        if (!MoveFinish(editor, editor->from, p))
            return false;
        editor->from = p;
        return true;
    case DRAG_WALL:
        return PutWall(editor, p);
    }
    return false;
}

void EndStroke(t_editor *editor)
{
    editor->stroke = false;
}

bool ToggleWall(t_editor *editor, t_pos p)
{
    EndStroke(editor);
    if (isEnd(*editor, p))
        return false;
    editor->put = LoadedByte(*editor, p) == CH_BLOCK ? CH_FREE : CH_BLOCK;
    return PutWall(editor, p);
}

bool PlaceStart(t_editor *editor, t_pos p)
{
    EndStroke(editor);
    return MoveStart(editor, p);
}

bool PlaceFinish(t_editor *editor, t_pos p)
{
    EndStroke(editor);
    /* The nearest finish moves, the first in reading order of those as near. */
    t_pos from;
    from.x = MAX; /* none: outside the grid */
    std::uint32_t best = UINT32_MAX;
    for (std::uint32_t y = 0; y < MAX; y++)
        for (std::uint32_t x = 0; x < MAX; x++) {
            const std::uint32_t d = (x > p.x ? x - p.x : p.x - x) + (y > p.y ? y - p.y : p.y - y);
            if (editor->maze.grid[y][x] == CH_FINISH && d < best) {
                best = d;
                from.x = x;
                from.y = y;
            }
        }
    return MoveFinish(editor, from, p);
}
