/* searches.cpp -- what labirint-view shows of each search, by t_method:
 * how its replay is recorded and drawn (replay.cpp reads the form, the
 * counts and the shades), its own line under --stats' table (stats.cpp),
 * and its words: the replay's status, result and head, the usage's words.
 * Grid's row (SEARCH_TABLE) holds the search and its figures; a new search
 * is its function there, its row there and here, and its words here. */

#include "catalogue.h"
#include "view.h"

#include "text.h"

#include <iterator>
#include <string>
#include <vector>

/* ---- each search's words ---- */

/* ---- each search's lines under --stats' table ---- */

/* Return the solver's search's line: its passes, the dead ends it walled off, whether it
 * reached the finish. */
static std::string StatsDfs(const t_figures &f, const char *name)
{
    return Fill(MSG_STATS_DFS,
                {name, std::to_string(f.dfs.explored), std::to_string(f.walledOff),
                 f.dfs.route >= 0 ? Say(MSG_STATS_REACHED) : Say(MSG_STATS_RAN_OUT)}) +
           "\n";
}

/* Return the wall follower's line: how it walks, and whether and when it gave up. */
static std::string StatsWall(const t_figures &f, const char *name)
{
    std::string gaveUp;
    if (f.gaveUp)
        gaveUp = f.wall.explored > 0 ? Fill(MSG_STATS_GAVE_UP, {std::to_string(f.wall.explored)})
                                     : std::string(Say(MSG_STATS_NOWHERE));
    return Fill(MSG_STATS_WALL, {name, gaveUp}) + "\n";
}

/* ---- the table ---- */

/* The searches as labirint-view shows them, by t_method, as SEARCH_TABLE lists them. */
static constexpr t_search_view VIEWS[] = {
    /* dfs */
    {FORM_PASSES,
     SHADE_TRAIL,
     START_WALKS,
     COUNT_TRAIL,
     UNIT_PASS,
     {LEGEND_TRAIL, LEGEND_DEAD},
     2,
     MSG_DFS_PASS,
     MSG_DFS_FOUND,
     MSG_HEAD_DFS,
     MSG_DFS_WORDS,
     StatsDfs},
    /* bfs */
    {FORM_QUEUE,
     SHADE_DONE,
     START_QUEUED_AT_END,
     COUNT_QUEUE,
     UNIT_STEP,
     {LEGEND_QUEUED, LEGEND_DONE, LEGEND_END_ROUTE},
     3,
     MSG_BFS_STEP,
     MSG_BFS_FOUND,
     MSG_HEAD_BFS,
     MSG_BFS_WORDS,
     nullptr},
    /* astar */
    {FORM_WATCHED,
     SHADE_DONE,
     START_QUEUED,
     COUNT_QUEUE,
     UNIT_STEP,
     {LEGEND_QUEUED, LEGEND_DONE, LEGEND_END_ROUTE},
     3,
     MSG_ASTAR_STEP,
     MSG_ASTAR_FOUND,
     MSG_HEAD_ASTAR,
     MSG_ASTAR_WORDS,
     nullptr},
    /* wall-follower */
    {FORM_WATCHED,
     SHADE_TRAIL,
     START_WALKS,
     COUNT_PATH,
     UNIT_STEP,
     {LEGEND_PATH, LEGEND_CUT},
     2,
     MSG_WALL_STEP,
     MSG_WALL_FOUND,
     MSG_HEAD_WALL,
     MSG_WALL_WORDS,
     StatsWall},
    /* greedy */
    {FORM_WATCHED,
     SHADE_DONE,
     START_QUEUED,
     COUNT_QUEUE,
     UNIT_STEP,
     {LEGEND_QUEUED, LEGEND_DONE, LEGEND_END_ROUTE},
     3,
     MSG_GREEDY_STEP,
     MSG_GREEDY_FOUND,
     MSG_HEAD_GREEDY,
     MSG_GREEDY_WORDS,
     nullptr},
};
static_assert(std::size(VIEWS) == SEARCHES, "a row here for every search of SEARCH_TABLE");

/* Return whether every row's legend fits legend[]. (That a watched replay is recorded for
 * exactly the searches grid's row runs is a unit test's: a function's address is no constant
 * to every compiler's sanitizers.) */
static constexpr bool LegendsFit()
{
    for (const t_search_view &view : VIEWS)
        if (view.legendCount > std::size(view.legend))
            return false;
    return true;
}
static_assert(LegendsFit(), "each row's legend in bounds");

const t_search_view &ViewOf(t_method search)
{
    return VIEWS[search];
}

std::vector<t_choice> SearchChoices()
{
    std::vector<t_choice> choices;
    choices.reserve(SEARCHES);
    for (int m = 0; m < SEARCHES; m++)
        choices.push_back({SEARCH_TABLE[m].name, Say(VIEWS[m].words)});
    return choices;
}
