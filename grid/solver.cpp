/* solver.cpp -- the solver's depth-first search run to its end, and
 * recorded pass by pass; the maze as loaded copied out of the solver's
 * state. Outside the solver itself, only this file reads that state.
 *
 * A pass is one turn of the solver's driver loop: Step, then StepBack when
 * isBlock is true, then isFinish. RunSolver calls those very functions on
 * the loaded maze, and tells a watcher what each pass changed: the cells
 * whose byte it wrote and the cell the search then stands on. The grid of
 * any pass is the loaded grid with the passes up to it applied. */

#include "grid.h"

#include <algorithm>
#include <cstring>

void CopyLoaded(t_loaded *maze)
{
    std::memcpy(maze->grid, field, sizeof field);
    maze->border = border;
    maze->start = current;
}

int LoadMazeText(const char *text, std::size_t n, t_loaded *maze)
{
    Reset();
    t_pieces pieces;
    StartPieces(&pieces);
    if (LoadPiece(&pieces, text, n) < 0 || EndPieces(&pieces) < 0)
        return -1;
    CopyLoaded(maze);
    return 0;
}

bool isHeldAsLoaded(const t_loaded &maze)
{
    return back == nullptr && isSame(current, maze.start) && isSame(border, maze.border) &&
           std::memcmp(field, maze.grid, sizeof field) == 0;
}

/* Note a change of cell p, whose byte was was, if the pass changed it. */
static void Note(t_pass *pass, t_pos p, char was)
{
    const char now = GetCell(p.x, p.y);
    if (now == was)
        return;
    pass->cell[pass->changed] = p;
    pass->mark[pass->changed] = now;
    pass->changed++;
}

t_run RunSolver(std::size_t limit, t_watch watch, void *data)
{
    t_run run;
    const bool watched = watch != nullptr; /* the cells a pass changed are read only for one */
    /* Step pushes and, when it cannot move, pops again; StepBack pops. */
    std::uint32_t depth = 0;
    for (const t_item *node = back; node != nullptr; node = node->next)
        depth++;
    do {
        if (run.passes == limit) {
            run.status = -2;
            break;
        }
        run.passes++;
        t_pass pass{};
        const t_pos from = current;
        const char before = watched ? GetCell(from.x, from.y) : '\0';
        Step();
        if (watched)
            Note(&pass, from, before);
        if (!isSame(from, current))
            depth++;
        if (isBlock()) {
            const t_pos dead = current;
            const char was = watched ? GetCell(dead.x, dead.y) : '\0';
            if (StepBack() < 0) {
                run.status = -1;
            } else {
                run.walledOff++;
                depth--;
                if (watched)
                    Note(&pass, dead, was);
            }
        }
        if (watched) {
            pass.depth = depth;
            pass.current = current;
            watch(pass, data);
        }
    } while (run.status == 0 && isFinish());
    return run;
}

/* Keep a pass in the record that data points to. */
static void Keep(const t_pass &pass, void *data)
{
    static_cast<t_record *>(data)->passes.push_back(pass);
}

int RecordSearch(t_record *record)
{
    record->start = current;
    record->passes.clear();
    record->passes.reserve(2 * CELLS + 1); /* every pass enters a free cell or walls one off */
    record->found = false;
    record->route.clear();
    if (RunSolver(SIZE_MAX, Keep, record).status < 0)
        return -1;
    record->found = true;
    for (const t_item *node = back; node != nullptr; node = node->next)
        record->route.push_back(node->pos);
    std::reverse(record->route.begin(), record->route.end());
    return 0;
}

void MeasureSolver(t_figures *f)
{
    t_search *s = &f->dfs;
    const t_run run = RunSolver();
    s->explored = static_cast<long>(run.passes);
    f->walledOff = static_cast<long>(run.walledOff);
    s->route = -1;
    if (run.status < 0)
        return; /* nowhere left to go: no route */
    std::size_t depth = 0;
    for (const t_item *item = back; item != nullptr; item = item->next)
        depth++;
    s->cells.reserve(depth);
    for (const t_item *item = back; item != nullptr && item->next != nullptr; item = item->next)
        s->cells.push_back(item->pos); /* the start, at the bottom, is not written */
    s->route = static_cast<long>(s->cells.size());
}
