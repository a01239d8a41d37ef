/* replay.cpp -- the search replayed: which cell shows what at each pass, the
 * status line, and the replay as text and as an animated picture.
 *
 * A depth-first replay is the solver's own search, recorded pass by pass by
 * RecordSearch: the grid of pass k is the loaded grid with the records of
 * passes 1 to k applied. The others are the searches that --stats runs,
 * recorded as a log of changes: a breadth-first step takes one cell from
 * FindShortest's queue, and the cells it queues are those whose `from` is
 * that cell; the searches that grid's row runs (A*, the wall follower) tell
 * their watcher of each move (figures.cpp). A frame of step k is the loaded
 * grid with the log's changes up to k. Which of these a search is, and what
 * its status, result, head and legend say, is its row of view's table
 * (searches.cpp).
 *
 * The picture shows pass 0 as still cells, the log of every later change
 * of a cell's shade, the current cell at each pass, and the route, which
 * appears as a line in the last frame. The SVG writer gives each cell that
 * ever changes a square of its own whose colour is set at the time of each
 * change, and moves one square over the current cell's positions. Pass k
 * shows from k to k + 1 times the pass's time, computed from the pace's
 * fraction so that no rounding adds up; the last frame holds, or with a
 * loop the whole replay begins again after a pause. Under the maze a
 * counter follows the passes, a digit at a time, then the result. */

#include "catalogue.h"
#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

/* The counter's word under the picture, by t_unit. */
static const t_msg COUNTER_WORDS[] = {MSG_COUNTER_PASS, MSG_COUNTER_STEP};
static_assert(std::size(COUNTER_WORDS) == UNITS, "a counter's word for every unit");

/* What a frame's text shows for a queued and a taken cell. */
static const char MARK_QUEUED = '+';
static const char MARK_DONE = ':';

constexpr std::uint32_t NEVER = UINT32_MAX; /* a BFS step that never comes */

bool FindSearch(const std::string &name, t_method *search)
{
    std::size_t row = 0;
    if (!FindRow(SEARCH_TABLE, name, &row))
        return false;
    *search = static_cast<t_method>(row);
    return true;
}

/* ---- recording ---- */

/* Group changes by cell, keeping each cell's in the order of steps (counting sort). */
static void GroupByCell(std::vector<t_change> *log)
{
    std::vector<std::uint32_t> first(CELLS + 1, 0);
    for (const t_change &c : *log)
        first[c.cell + 1]++;
    for (std::size_t i = 0; i < CELLS; i++)
        first[i + 1] += first[i];
    std::vector<t_change> grouped(log->size());
    for (const t_change &c : *log)
        grouped[first[c.cell]++] = c;
    *log = std::move(grouped);
}

/* Log a change of cell i at step k, unless i is the start (it keeps its colour). */
static void Log(t_replay *replay, std::size_t i, std::size_t k, t_shade shade)
{
    if (i != IndexOf(replay->start))
        replay->log.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k),
                               static_cast<char>(shade)});
}

/* Record a move of A* or the wall follower into the replay that data points to. */
static void Watch(t_move move, t_pos cell, void *data)
{
    auto *replay = static_cast<t_replay *>(data);
    const std::size_t i = IndexOf(cell);
    if (move == MOVE_TAKE) {
        replay->at.push_back(cell);
        Log(replay, i, replay->at.size() - 1, ViewOf(replay->search).taken);
    } else {
        Log(replay, i, replay->at.size() - 1, move == MOVE_QUEUE ? SHADE_QUEUED : SHADE_DONE);
    }
}

/* Record the breadth-first search of grid: a step takes a cell, and queues those it is the
 * `from` of. */
static void RecordBfs(const t_grid &grid, t_replay *replay)
{
    t_bfs bfs;
    replay->length = FindShortest(grid, replay->start, &bfs);
    replay->found = replay->length >= 0;
    std::vector<std::uint32_t> taken(CELLS, NEVER);
    for (std::size_t k = 0; k < bfs.order.size(); k++) {
        taken[IndexOf(bfs.order[k])] = static_cast<std::uint32_t>(k + 1);
        replay->at.push_back(bfs.order[k]);
    }
    for (std::size_t i = 0; i < CELLS; i++) {
        if (bfs.dist[i] > 0)
            Log(replay, i, taken[bfs.from[i]], SHADE_QUEUED);
        if (taken[i] != NEVER)
            Log(replay, i, taken[i], SHADE_DONE);
    }
    if (replay->found)
        replay->route = RoutePath(replay->start, ShortestRoute(bfs), bfs.stop);
}

/* Record a search that grid's row runs over grid through its watcher, as --stats runs it. */
static void RecordWatched(const t_grid &grid, t_replay *replay)
{
    t_search s;
    RunSearch(grid, replay->start, replay->height, replay->width, replay->search, &s,
              &replay->gaveUp, Watch, replay);
    replay->found = s.route >= 0;
    replay->length = s.route;
    if (replay->found)
        replay->route = RoutePath(replay->start, s.cells, s.stop);
}

void MakeReplay(const t_loaded &maze, t_method search, const std::string &name, t_replay *replay)
{
    replay->search = search;
    replay->name = name;
    replay->loaded.assign(&maze.grid[0][0], &maze.grid[0][0] + CELLS);
    replay->start = maze.start;
    CountEnds(maze.grid, &replay->starts, &replay->finishes);
    MeasureExtent(maze.grid, maze.start, maze.border.x, &replay->width, &replay->height);
    replay->route.clear();
    replay->log.clear();
    replay->at.assign(1, maze.start);
    replay->gaveUp = false;
    replay->length = 0;
    const t_search_view &view = ViewOf(search);
    if (view.form == FORM_PASSES) {
        replay->found = RecordSearch(&replay->record) == 0;
        replay->last = replay->record.passes.size();
        if (replay->found) {
            /* The trail, then the cell the last pass stands on, beside the finish. */
            replay->route = replay->record.route;
            replay->route.push_back(replay->record.passes.back().current);
            /* Save writes every node but the start. */
            const std::size_t nodes = replay->record.route.size();
            replay->length = nodes > 1 ? static_cast<long>(nodes - 1) : 0;
        }
        return;
    }
    if (view.form == FORM_QUEUE)
        RecordBfs(maze.grid, replay);
    else
        RecordWatched(maze.grid, replay);
    replay->last = replay->at.size() - 1;
    /* The start waits in the queue until step 1, or for good when it lies beside the finish
     * (BFS queues it and stops; A* stops before it queues anything). */
    replay->startQueued = view.start == START_WALKS           ? 0
                          : replay->last > 0                  ? 1
                          : view.start == START_QUEUED_AT_END ? SIZE_MAX
                                                              : 0;
    /* The last frame draws the route found: its cells on the trail, the search on its stop. */
    for (std::size_t j = 1; j + 1 < replay->route.size(); j++)
        Log(replay, IndexOf(replay->route[j]), replay->last, SHADE_TRAIL);
    if (replay->found && replay->route.size() > 1)
        replay->at.back() = replay->route.back();
    GroupByCell(&replay->log);
}

/* ---- frames ---- */

/* The shade of a cell that holds now and held was when loaded. */
static t_shade ShadeOf(char was, char now, bool start)
{
    if (start)
        return SHADE_START;
    if (now == CH_STEP)
        return SHADE_TRAIL;
    if (now == CH_BLOCK && was != CH_BLOCK)
        return SHADE_DEAD; /* walled off by the search */
    return ShadeOfByte(now);
}

/* Fill a frame of a logged search at step k, not past the last. */
static void MakeLoggedFrame(const t_replay &replay, std::size_t k, t_frame *frame)
{
    const std::size_t start = IndexOf(replay.start);
    for (std::size_t i = 0; i < CELLS; i++)
        frame->shades[i] =
            static_cast<char>(ShadeOf(replay.loaded[i], replay.loaded[i], i == start));
    for (const t_change &c : replay.log) /* a cell's changes in order: the last up to k holds */
        if (c.pass <= k) {
            frame->shades[c.cell] = c.shade;
            frame->cells[c.cell] = c.shade == SHADE_QUEUED ? MARK_QUEUED
                                   : c.shade == SHADE_DONE ? MARK_DONE
                                                           : CH_STEP;
        }
    frame->queued = k < replay.startQueued ? 1 : 0;
    for (std::size_t i = 0; i < CELLS; i++) {
        frame->queued += frame->shades[i] == SHADE_QUEUED ? 1 : 0;
        frame->depth += frame->shades[i] == SHADE_TRAIL ? 1 : 0;
    }
    frame->current = replay.at[k];
}

void MakeFrame(const t_replay &replay, std::size_t k, t_frame *frame)
{
    k = std::min(k, replay.last);
    frame->pass = k;
    frame->cells = replay.loaded;
    frame->shades.assign(CELLS, static_cast<char>(SHADE_OTHER));
    frame->depth = 0;
    frame->walled = 0;
    frame->queued = 0;
    if (ViewOf(replay.search).form != FORM_PASSES) {
        MakeLoggedFrame(replay, k, frame);
    } else {
        frame->current = replay.start;
        for (std::size_t p = 0; p < k; p++) {
            const t_pass &pass = replay.record.passes[p];
            for (std::uint8_t c = 0; c < pass.changed; c++) {
                frame->cells[IndexOf(pass.cell[c])] = pass.mark[c];
                frame->walled += pass.mark[c] == CH_BLOCK ? 1 : 0;
            }
            frame->current = pass.current;
            frame->depth = pass.depth;
        }
        for (std::size_t i = 0; i < CELLS; i++)
            frame->shades[i] = static_cast<char>(
                ShadeOf(replay.loaded[i], frame->cells[i], i == IndexOf(replay.start)));
    }
    frame->shades[IndexOf(frame->current)] = static_cast<char>(SHADE_CURRENT);
}

void ShowStartFirst(const t_replay &replay, t_frame *frame)
{
    if (frame->pass == 0 && replay.last > 0)
        frame->shades[IndexOf(replay.start)] = static_cast<char>(SHADE_START);
}

/* Return n in decimal, padded with spaces on the left to width. */
static std::string Number(std::size_t n, std::size_t width)
{
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

std::string MakeReplayStatus(const t_replay &replay, const t_frame &frame, bool pad)
{
    const std::size_t w = pad ? std::to_string(replay.last).size() : 0;
    const std::string k = Number(frame.pass, w);
    const std::string of = std::to_string(replay.last);
    const t_search_view &view = ViewOf(replay.search);
    switch (view.count) {
    case COUNT_TRAIL:
        return Fill(view.status, {k, of, Number(frame.depth, w), Number(frame.walled, w)});
    case COUNT_PATH:
        return Fill(view.status, {k, of, Number(frame.depth, w)});
    case COUNT_QUEUE:
        break;
    }
    return Fill(view.status, {k, of, Number(frame.queued, w), Number(frame.pass, w)});
}

std::string MakeReplayResult(const t_replay &replay)
{
    if (!replay.found)
        return !replay.gaveUp    ? Say(MSG_NO_ROUTE_FOUND)
               : replay.last > 0 ? Say(MSG_WALL_GAVE_UP)
                                 : Say(MSG_WALL_NOWHERE);
    return Fill(ViewOf(replay.search).found, {std::to_string(replay.length)});
}

bool ReadPass(const std::string &text, std::size_t *pass, std::string *message)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        *message = Fill(MSG_BAD_PASS, {QuoteName(text)});
        return false;
    }
    std::uint64_t n = 0;
    *pass = ParseNumber(text, SIZE_MAX, &n) ? static_cast<std::size_t>(n) : SIZE_MAX;
    return true;
}

/* ---- text ---- */

std::string DrawReplayText(const t_replay &replay, std::size_t k)
{
    t_frame frame;
    MakeFrame(replay, k, &frame);
    std::string s;
    for (std::uint32_t y = 0; y < replay.height; y++) {
        for (std::uint32_t x = 0; x < replay.width; x++) {
            if (x == frame.current.x && y == frame.current.y)
                s += '@';
            else
                AppendGlyph(&s, frame.cells[y * MAX + x]);
        }
        s += '\n';
    }
    s += MakeEndsNote(replay.starts, replay.finishes, replay.start);
    const std::string status = MakeReplayStatus(replay, frame, false);
    if (frame.pass < replay.last)
        return s + status + '\n';
    return s + Fill(MSG_LAST_PASS, {status, MakeReplayResult(replay)}) + '\n';
}

/* ---- the animated picture ---- */

t_pace DefaultPace(const t_replay &replay)
{
    return FramePace(replay.last);
}

std::uint64_t DefaultPassUs(const t_replay &replay)
{
    const t_pace pace = DefaultPace(replay);
    return std::max<std::uint64_t>(1, pace.num / pace.den);
}

/* Return every change of colour a DFS replay makes after pass 0, grouped by
 * cell and in the order of passes within a cell. The current cell is left
 * out: it has a square of its own. The other searches have their log. */
static std::vector<t_change> DfsChanges(const t_replay &replay)
{
    std::vector<t_change> all;
    all.reserve(replay.last + 16);
    const std::size_t start = IndexOf(replay.start);
    for (std::size_t p = 0; p < replay.record.passes.size(); p++) {
        const t_pass &pass = replay.record.passes[p];
        for (std::uint8_t c = 0; c < pass.changed; c++) {
            const std::size_t i = IndexOf(pass.cell[c]);
            if (i != start)
                all.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(p + 1),
                               static_cast<char>(ShadeOf(replay.loaded[i], pass.mark[c], false))});
        }
    }
    GroupByCell(&all);
    return all;
}

/* Shade the picture's cells as pass 0 shows them. */
static void ShadeFirstFrame(const t_replay &replay, t_picture *pic)
{
    for (std::uint32_t y = 0; y < replay.height; y++)
        for (std::uint32_t x = 0; x < replay.width; x++) {
            const std::size_t i = std::size_t{y} * MAX + x;
            const char was = replay.loaded[i];
            pic->cells[std::size_t{y} * replay.width + x] =
                ShadeOf(was, was, i == IndexOf(replay.start));
        }
}

/* Return where the current cell is at each pass, 0 to last. */
static std::vector<t_pos> Positions(const t_replay &replay)
{
    if (ViewOf(replay.search).form != FORM_PASSES)
        return replay.at;
    std::vector<t_pos> at(1, replay.start);
    for (const t_pass &pass : replay.record.passes)
        at.push_back(pass.current);
    return at;
}

/* Return the search, the maze and how many passes it takes. */
static std::string Head(const t_replay &replay)
{
    return Fill(ViewOf(replay.search).head, {replay.name, std::to_string(replay.last)});
}

std::vector<t_meaning> ReplayLegend(const t_replay &replay)
{
    bool other = false;
    for (std::uint32_t y = 0; y < replay.height; y++)
        for (std::uint32_t x = 0; x < replay.width; x++) {
            const char c = replay.loaded[std::size_t{y} * MAX + x];
            other = other || (c != CH_BLOCK && c != CH_FREE && c != CH_FINISH &&
                              !(x == replay.start.x && y == replay.start.y));
        }
    std::vector<t_meaning> legend = {LEGEND_WALL, LEGEND_FREE, LEGEND_START, LEGEND_FINISH,
                                     LEGEND_CURRENT};
    const t_search_view &view = ViewOf(replay.search);
    legend.insert(legend.end(), view.legend, view.legend + view.legendCount);
    legend.push_back(LEGEND_FOUND);
    if (other)
        legend.push_back(LEGEND_OTHER);
    return legend;
}

t_picture DrawReplay(const t_replay &replay, t_pace pace, bool loop)
{
    const t_search_view &view = ViewOf(replay.search);
    t_picture pic = MakePicture(replay.width, replay.height);
    ShadeFirstFrame(replay, &pic);
    t_grid grid;
    std::copy(replay.loaded.begin(), replay.loaded.end(), &grid[0][0]);
    MarkEnds(&pic, grid, replay.start);
    pic.route = replay.route;
    pic.legend = ReplayLegend(replay);
    pic.title = Fill(MSG_LAST_PASS, {Head(replay), MakeReplayResult(replay)});
    pic.lines = {
        {LINE_CAPTION, Head(replay)},
        {LINE_COUNTER, Say(COUNTER_WORDS[view.unit])},
        {LINE_LAST, MakeReplayResult(replay)},
    };
    pic.animated = true;
    t_animation &animation = pic.animation;
    animation.last = replay.last;
    animation.changes = view.form == FORM_PASSES ? DfsChanges(replay) : replay.log;
    animation.at = Positions(replay);
    animation.clock.pace = pace;
    animation.clock.loop = loop;
    return pic;
}
