/* replay.cpp -- the search replayed: which cell shows what at each pass, the
 * status line, and the replay as text and as an animated SVG.
 *
 * A depth-first replay is the solver's own search, recorded pass by pass by
 * RecordSearch: the grid of pass k is the loaded grid with the records of
 * passes 1 to k applied. A breadth-first replay is FindShortest's search: a
 * step takes one cell from the queue, and the cells it queues are those
 * whose `from` is that cell, so the step each cell is queued and taken in
 * follows from `order` and `from` alone.
 *
 * The SVG shows pass 0 as still squares; each cell that ever changes gets a
 * square of its own whose colour is set at the time of each change, the
 * current cell is one square moved by discrete animations over its
 * positions, and the route appears as a line in the last frame. Pass k
 * shows from k to k + 1 times the pass's time; the last frame holds. */

#include "view.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

static const char MSG_DFS_PASS[] = "Проход {} из {}: глубина {}, отгорожено тупиков: {}";
static const char MSG_BFS_STEP[] = "Шаг {} из {}: в очереди {}, пройдено клеток: {}";
static const char MSG_DFS_FOUND[] = "Маршрут найден, длина {}";
static const char MSG_BFS_FOUND[] = "Кратчайший маршрут найден, длина {}";
static const char MSG_NO_ROUTE_FOUND[] = "Маршрута нет";
static const char MSG_LAST_PASS[] = "{}. {}"; /* the last pass's status, then the result */
static const char MSG_TITLE_DFS[] =
    "Поиск в глубину по лабиринту {}, проходов: {}. Маршрут найден, длина {}";
static const char MSG_TITLE_DFS_NONE[] =
    "Поиск в глубину по лабиринту {}, проходов: {}. Маршрута нет";
static const char MSG_TITLE_BFS[] =
    "Поиск в ширину по лабиринту {}, шагов: {}. Кратчайший маршрут найден, длина {}";
static const char MSG_TITLE_BFS_NONE[] = "Поиск в ширину по лабиринту {}, шагов: {}. Маршрута нет";

/* What a BFS frame's text shows for a queued and a taken cell. */
static const char MARK_QUEUED = '+';
static const char MARK_DONE = ':';

static const char *const SHADE_COLOURS[R_SHADES] = {
    COLOUR_WALL,  COLOUR_FREE, COLOUR_OTHER,   COLOUR_START,  COLOUR_FINISH,
    COLOUR_TRAIL, COLOUR_DEAD, COLOUR_CURRENT, COLOUR_QUEUED, COLOUR_DONE,
};

constexpr std::uint32_t NEVER = UINT32_MAX;  /* a BFS step that never comes */
constexpr std::uint64_t LONGEST_US = 200000; /* a pass's default time at most */
constexpr std::uint64_t WHOLE_US = 30000000; /* the whole replay's default at most */

/* ---- recording ---- */

/* The step in which BFS cell i was queued, or NEVER. */
static std::uint32_t QueuedAt(const t_replay &replay, std::size_t i)
{
    if (replay.bfs.dist[i] < 0)
        return NEVER;
    if (replay.bfs.dist[i] == 0)
        return 0;
    return replay.taken[replay.bfs.from[i]];
}

void MakeReplay(t_method search, const std::string &name, t_replay *replay)
{
    replay->search = search;
    replay->name = name;
    replay->loaded.assign(&field[0][0], &field[0][0] + CELLS);
    replay->start = current;
    MeasureExtent(field, current, border.x, &replay->width, &replay->height);
    replay->route.clear();
    if (search == SEARCH_DFS) {
        replay->found = RecordSearch(&replay->record) == 0;
        replay->last = replay->record.passes.size();
        if (replay->found) {
            replay->route = replay->record.route;
            replay->route.push_back(current);
            /* Save writes every node but the start. */
            const std::size_t nodes = replay->record.route.size();
            replay->length = nodes > 1 ? static_cast<long>(nodes - 1) : 0;
        }
        return;
    }
    replay->length = FindShortest(field, current, &replay->bfs);
    replay->found = replay->length >= 0;
    replay->last = replay->bfs.order.size();
    replay->taken.assign(CELLS, NEVER);
    for (std::size_t k = 0; k < replay->bfs.order.size(); k++)
        replay->taken[IndexOf(replay->bfs.order[k])] = static_cast<std::uint32_t>(k + 1);
    if (replay->found) {
        replay->route.push_back(replay->start);
        const std::vector<t_pos> lines = ShortestRoute(replay->bfs);
        replay->route.insert(replay->route.end(), lines.rbegin(), lines.rend());
        if (replay->length > 0 || !isSame(replay->bfs.stop, replay->start))
            replay->route.push_back(replay->bfs.stop);
    }
}

/* ---- frames ---- */

/* The shade of a cell that holds now and held was when loaded. */
static t_shade ShadeOf(char was, char now, bool start)
{
    if (start)
        return R_START;
    switch (now) {
    case CH_STEP:
        return R_TRAIL;
    case CH_BLOCK:
        return was == CH_BLOCK ? R_WALL : R_DEAD;
    case CH_FREE:
        return R_FREE;
    case CH_FINISH:
        return R_FINISH;
    default:
        return R_OTHER;
    }
}

/* Where a BFS stands after step k: the cell it took, the start before any, the stop at the end. */
static t_pos BfsCurrent(const t_replay &replay, std::size_t k)
{
    if (k >= replay.last && replay.found && replay.route.size() > 1)
        return replay.route.back();
    return k == 0 ? replay.start : replay.bfs.order[k - 1];
}

/* Fill a BFS frame at step k, not past the last. */
static void MakeBfsFrame(const t_replay &replay, std::size_t k, t_frame *frame)
{
    for (std::size_t i = 0; i < CELLS; i++) {
        const char was = replay.loaded[i];
        const bool start = i == IndexOf(replay.start);
        const std::uint32_t queued = QueuedAt(replay, i);
        if (replay.taken[i] <= k) {
            frame->cells[i] = start ? was : MARK_DONE;
            frame->shades[i] = static_cast<char>(start ? R_START : R_DONE);
        } else if (queued <= k) {
            frame->cells[i] = start ? was : MARK_QUEUED;
            frame->shades[i] = static_cast<char>(start ? R_START : R_QUEUED);
            frame->queued++;
        } else {
            frame->cells[i] = was;
            frame->shades[i] = static_cast<char>(ShadeOf(was, was, start));
        }
    }
    if (k == replay.last && replay.route.size() > 2)
        for (std::size_t j = 1; j + 1 < replay.route.size(); j++) {
            const std::size_t i = IndexOf(replay.route[j]);
            frame->cells[i] = CH_STEP;
            frame->shades[i] = static_cast<char>(R_TRAIL);
        }
    frame->current = BfsCurrent(replay, k);
}

void MakeFrame(const t_replay &replay, std::size_t k, t_frame *frame)
{
    k = std::min(k, replay.last);
    frame->pass = k;
    frame->cells = replay.loaded;
    frame->shades.assign(CELLS, static_cast<char>(R_OTHER));
    frame->depth = 0;
    frame->walled = 0;
    frame->queued = 0;
    if (replay.search == SEARCH_BFS) {
        MakeBfsFrame(replay, k, frame);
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
    frame->shades[IndexOf(frame->current)] = static_cast<char>(R_CURRENT);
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
    if (replay.search == SEARCH_BFS)
        return Fill(MSG_BFS_STEP, {k, of, Number(frame.queued, w), Number(frame.pass, w)});
    return Fill(MSG_DFS_PASS, {k, of, Number(frame.depth, w), Number(frame.walled, w)});
}

std::string MakeReplayResult(const t_replay &replay)
{
    if (!replay.found)
        return MSG_NO_ROUTE_FOUND;
    return Fill(replay.search == SEARCH_BFS ? MSG_BFS_FOUND : MSG_DFS_FOUND,
                {std::to_string(replay.length)});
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
    const std::string status = MakeReplayStatus(replay, frame, false);
    if (frame.pass < replay.last)
        return s + status + '\n';
    return s + Fill(MSG_LAST_PASS, {status, MakeReplayResult(replay)}) + '\n';
}

/* ---- SVG ---- */

std::uint64_t DefaultPassUs(const t_replay &replay)
{
    const std::uint64_t frames = replay.last + 1;
    return std::max<std::uint64_t>(1, std::min(LONGEST_US, WHOLE_US / frames));
}

/* One change of a cell's colour: at pass `pass` it takes shade `shade`. */
struct t_change {
    std::uint32_t cell;
    std::uint32_t pass;
    char shade;
};

/* Return every change of colour the replay makes after pass 0, grouped by
 * cell and in the order of passes within a cell. The current cell is left
 * out: it has a square of its own. */
static std::vector<t_change> Changes(const t_replay &replay)
{
    std::vector<t_change> all;
    const auto start = static_cast<std::uint32_t>(IndexOf(replay.start));
    auto add = [&all, start](std::size_t i, std::size_t pass, t_shade shade) {
        if (i != start)
            all.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(pass),
                           static_cast<char>(shade)});
    };
    if (replay.search == SEARCH_DFS) {
        all.reserve(replay.last + 16);
        for (std::size_t p = 0; p < replay.record.passes.size(); p++) {
            const t_pass &pass = replay.record.passes[p];
            for (std::uint8_t c = 0; c < pass.changed; c++) {
                const std::size_t i = IndexOf(pass.cell[c]);
                add(i, p + 1, ShadeOf(replay.loaded[i], pass.mark[c], false));
            }
        }
    } else {
        all.reserve(2 * replay.last + replay.route.size() + 16);
        for (std::size_t i = 0; i < CELLS; i++) {
            const std::uint32_t queued = QueuedAt(replay, i);
            if (queued != NEVER && queued > 0)
                add(i, queued, R_QUEUED);
            if (replay.taken[i] != NEVER)
                add(i, replay.taken[i], R_DONE);
        }
        for (std::size_t j = 1; j + 1 < replay.route.size(); j++)
            add(IndexOf(replay.route[j]), replay.last, R_TRAIL);
    }
    /* Group by cell, keeping each cell's changes in order (counting sort). */
    std::vector<std::uint32_t> first(CELLS + 1, 0);
    for (const t_change &c : all)
        first[c.cell + 1]++;
    for (std::size_t i = 0; i < CELLS; i++)
        first[i + 1] += first[i];
    std::vector<t_change> grouped(all.size());
    for (const t_change &c : all)
        grouped[first[c.cell]++] = c;
    return grouped;
}

/* Put the still squares of pass 0, merged into runs along each row. */
static void PutFirstFrame(t_sink *sink, const t_replay &replay)
{
    std::vector<const char *> colours(std::size_t{replay.width} * replay.height);
    for (std::uint32_t y = 0; y < replay.height; y++)
        for (std::uint32_t x = 0; x < replay.width; x++) {
            const std::size_t i = std::size_t{y} * MAX + x;
            const char was = replay.loaded[i];
            colours[std::size_t{y} * replay.width + x] =
                SHADE_COLOURS[ShadeOf(was, was, i == IndexOf(replay.start))];
        }
    PutRows(sink, colours, replay.width, replay.height);
}

/* Put a square for each cell that changes (a path: shorter than a rect),
 * with its changes as <set>s. A <set> without a duration holds for good. */
static void PutChanges(t_sink *sink, const std::vector<t_change> &changes, std::uint64_t passUs)
{
    for (std::size_t i = 0; i < changes.size();) {
        const t_pos p = PosOf(changes[i].cell);
        Put(sink, "<path d=\"M");
        PutNumber(sink, p.x);
        Put(sink, " ");
        PutNumber(sink, p.y);
        Put(sink, "h1v1h-1z\">");
        const std::uint32_t cell = changes[i].cell;
        for (; i < changes.size() && changes[i].cell == cell; i++) {
            Put(sink, "<set attributeName=\"fill\" to=\"");
            PutColour(sink, SHADE_COLOURS[static_cast<unsigned char>(changes[i].shade)]);
            Put(sink, "\" begin=\"");
            PutTime(sink, changes[i].pass * passUs);
            Put(sink, "\"/>");
        }
        Put(sink, "</path>\n");
    }
}

/* Where the current cell is at pass k. */
static t_pos CurrentAt(const t_replay &replay, std::size_t k)
{
    if (replay.search == SEARCH_BFS)
        return BfsCurrent(replay, k);
    return k == 0 ? replay.start : replay.record.passes[k - 1].current;
}

/* Put the current cell: one square, moved from pass to pass. */
static void PutCurrent(t_sink *sink, const t_replay &replay, std::uint64_t passUs)
{
    Put(sink, "<rect x=\"");
    PutNumber(sink, replay.start.x);
    Put(sink, "\" y=\"");
    PutNumber(sink, replay.start.y);
    Put(sink, "\" width=\"1\" height=\"1\" fill=\"");
    PutColour(sink, COLOUR_CURRENT);
    Put(sink, "\">");
    for (int axis = 0; axis < 2 && replay.last > 0; axis++) {
        if (axis == 0)
            Put(sink, "<animate attributeName=\"x\" values=\"");
        else
            Put(sink, "<animate attributeName=\"y\" values=\"");
        for (std::size_t k = 0; k <= replay.last; k++) {
            if (k > 0)
                Put(sink, ";");
            const t_pos p = CurrentAt(replay, k);
            PutNumber(sink, axis == 0 ? p.x : p.y);
        }
        Put(sink, "\" dur=\"");
        PutTime(sink, (replay.last + 1) * passUs);
        Put(sink, "\" calcMode=\"discrete\" fill=\"freeze\"/>");
    }
    Put(sink, "</rect>\n");
}

/* Put the route through the cell centres, shown from the last pass on. */
static void PutRoute(t_sink *sink, const t_replay &replay, std::uint64_t passUs)
{
    if (replay.route.size() < 2)
        return;
    PutPolyline(sink, replay.route, COLOUR_ROUTE_LINE, "0.2");
    Put(sink, " visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\" begin=\"");
    PutTime(sink, replay.last * passUs);
    Put(sink, "\"/></polyline>\n");
}

/* Return the SVG's title: the search, the maze, the passes, the result. */
static std::string Title(const t_replay &replay)
{
    const std::string last = std::to_string(replay.last);
    const std::string length = std::to_string(replay.length);
    if (replay.search == SEARCH_BFS)
        return replay.found ? Fill(MSG_TITLE_BFS, {replay.name, last, length})
                            : Fill(MSG_TITLE_BFS_NONE, {replay.name, last});
    return replay.found ? Fill(MSG_TITLE_DFS, {replay.name, last, length})
                        : Fill(MSG_TITLE_DFS_NONE, {replay.name, last});
}

std::string DrawReplaySvg(const t_replay &replay, std::uint64_t passUs)
{
    const std::vector<t_change> changes = Changes(replay);
    std::string s;
    /* More than it takes (pages never written cost nothing), so that the
     * string never moves. */
    s.reserve(4096 + 100 * changes.size() + 70 * std::size_t{replay.height} * replay.width +
              12 * (replay.last + 1) + 16 * replay.route.size());
    t_sink sink;
    OpenSvg(&sink, &s, replay.width, replay.height, Title(replay));
    PutFirstFrame(&sink, replay);
    Put(&sink, "</g>\n<g shape-rendering=\"crispEdges\" fill=\"none\">\n");
    PutChanges(&sink, changes, passUs);
    PutCurrent(&sink, replay, passUs);
    Put(&sink, "</g>\n");
    PutRoute(&sink, replay, passUs);
    CloseSvg(&sink);
    return s;
}
