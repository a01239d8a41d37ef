/* replay.cpp -- the solver's depth-first search, recorded pass by pass.
 *
 * A pass is one turn of the solver's driver loop: Step, then StepBack when
 * isBlock is true, then isFinish. The recorder calls those very functions on
 * the loaded maze and keeps, per pass, only what changed: the cells whose
 * byte the pass wrote and the cell the search then stands on. The grid of
 * any pass is the loaded grid with the records up to it applied. */

#include "grid.h"

#include <algorithm>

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

int RecordSearch(t_record *record)
{
    record->start = current;
    record->passes.clear();
    record->passes.reserve(2 * CELLS + 1); /* every pass enters a free cell or walls one off */
    record->found = false;
    record->route.clear();

    /* Step pushes and, when it cannot move, pops again; StepBack pops. */
    std::uint32_t depth = 0;
    for (const t_item *node = back; node != nullptr; node = node->next)
        depth++;
    int status = 0;
    do {
        t_pass pass{};
        const t_pos from = current;
        const char before = GetCell(from.x, from.y);
        Step();
        Note(&pass, from, before);
        if (!isSame(from, current))
            depth++;
        if (isBlock()) {
            const t_pos dead = current;
            const char was = GetCell(dead.x, dead.y);
            if (StepBack() < 0)
                status = -1;
            else {
                depth--;
                Note(&pass, dead, was);
            }
        }
        pass.depth = depth;
        pass.current = current;
        record->passes.push_back(pass);
    } while (status == 0 && isFinish());

    if (status == 0) {
        record->found = true;
        for (const t_item *node = back; node != nullptr; node = node->next)
            record->route.push_back(node->pos);
        std::reverse(record->route.begin(), record->route.end());
    }
    return status;
}
