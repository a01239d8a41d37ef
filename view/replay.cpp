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

#include "cli.h" /* Fill, ParseNumber: moving to text.h */

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    MeasurePicture(current, &replay->width, &replay->height);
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

/* The SVG as it is written: bytes gather in a block on the stack and go to
 * the string a block at a time, so that a picture of a few MiB costs a few
 * instructions a byte. */
struct t_sink {
    std::string *out;
    char block[8192];
    char *p;
};

/* Room for the longest piece written in one go (a <set>, a number). */
constexpr std::size_t PIECE = 256;

/* Move the block to the string when it has less than PIECE bytes left. */
static void Make(t_sink *sink)
{
    if (static_cast<std::size_t>(sink->block + sizeof sink->block - sink->p) < PIECE) {
        sink->out->append(sink->block, static_cast<std::size_t>(sink->p - sink->block));
        sink->p = sink->block;
    }
}

/* Put a string literal. */
template <std::size_t N> static void Put(t_sink *sink, const char (&text)[N])
{
    Make(sink);
    std::memcpy(sink->p, text, N - 1);
    sink->p += N - 1;
}

/* Put a colour, "#rrggbb". */
static void PutColour(t_sink *sink, const char *colour)
{
    Make(sink);
    std::memcpy(sink->p, colour, 7);
    sink->p += 7;
}

/* Put n in decimal. */
static void PutNumber(t_sink *sink, std::uint64_t n)
{
    Make(sink);
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0)
        *sink->p++ = digits[--count];
}

/* Put a time of us microseconds in seconds, as "1.25s". */
static void PutTime(t_sink *sink, std::uint64_t us)
{
    PutNumber(sink, us / 1000000);
    std::uint64_t frac = us % 1000000;
    if (frac != 0) {
        char digits[6];
        for (int i = 5; i >= 0; i--) {
            digits[i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        int n = 6;
        while (digits[n - 1] == '0')
            n--;
        *sink->p++ = '.';
        std::memcpy(sink->p, digits, static_cast<std::size_t>(n));
        sink->p += n;
    }
    *sink->p++ = 's';
}

/* Put a string as it is, in pieces. */
static void PutText(t_sink *sink, const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); i += PIECE) {
        Make(sink);
        const std::size_t n = std::min(PIECE, text.size() - i);
        std::memcpy(sink->p, text.data() + i, n);
        sink->p += n;
    }
}

/* Return text as XML character data: markup escaped, and every byte that
 * is not part of valid UTF-8 text (a control character, a broken sequence)
 * as "�", so that any file name makes a well-formed title. */
static std::string EscapeXml(const std::string &text)
{
    std::string s;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0; /* continuation bytes a lead byte c wants */
        if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3;
        bool ok = c >= 0x20 && c < 0x7F;
        if (n > 0) {
            ok = true;
            for (std::size_t j = 1; j <= n && ok; j++)
                ok =
                    i + j < text.size() && (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
            /* Overlong forms, surrogates and code points past U+10FFFF. */
            const auto d = ok ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (ok && ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) ||
                       (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F)))
                ok = false;
        }
        if (!ok) {
            s += "�";
            i++;
        } else if (n > 0) {
            s.append(text, i, n + 1);
            i += n + 1;
        } else {
            s += c == '&'   ? "&amp;"
                 : c == '<' ? "&lt;"
                 : c == '>' ? "&gt;"
                            : std::string(1, text[i]);
            i++;
        }
    }
    return s;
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
    std::vector<char> shade(CELLS);
    for (std::size_t i = 0; i < CELLS; i++)
        shade[i] = static_cast<char>(
            ShadeOf(replay.loaded[i], replay.loaded[i], i == IndexOf(replay.start)));
    for (std::uint32_t y = 0; y < replay.height; y++) {
        std::uint32_t x = 0;
        while (x < replay.width) {
            const char look = shade[y * MAX + x];
            std::uint32_t end = x + 1;
            while (end < replay.width && shade[y * MAX + end] == look)
                end++;
            Put(sink, "<rect x=\"");
            PutNumber(sink, x);
            Put(sink, "\" y=\"");
            PutNumber(sink, y);
            Put(sink, "\" width=\"");
            PutNumber(sink, end - x);
            Put(sink, "\" height=\"1\" fill=\"");
            PutColour(sink, SHADE_COLOURS[static_cast<unsigned char>(look)]);
            Put(sink, "\"/>\n");
            x = end;
        }
    }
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
    Put(sink, "<polyline points=\"");
    for (std::size_t j = 0; j < replay.route.size(); j++) {
        if (j > 0)
            Put(sink, " ");
        PutNumber(sink, replay.route[j].x);
        Put(sink, ".5,");
        PutNumber(sink, replay.route[j].y);
        Put(sink, ".5");
    }
    Put(sink, "\" fill=\"none\" stroke=\"");
    PutColour(sink, COLOUR_ROUTE_LINE);
    Put(sink, "\" stroke-width=\"0.2\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
              "visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\" begin=\"");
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
    const std::uint32_t side = std::max(std::max(replay.width, replay.height), 1u);
    const std::uint32_t pixels = std::max(4u, std::min(32u, 640u / side));
    const std::vector<t_change> changes = Changes(replay);
    std::string s;
    /* More than it takes (pages never written cost nothing), so that the
     * string never moves. */
    s.reserve(4096 + 100 * changes.size() + 70 * std::size_t{replay.height} * replay.width +
              12 * (replay.last + 1) + 16 * replay.route.size());
    t_sink sink;
    sink.out = &s;
    sink.p = sink.block;
    Put(&sink, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
    PutNumber(&sink, std::uint64_t{replay.width} * pixels);
    Put(&sink, "\" height=\"");
    PutNumber(&sink, std::uint64_t{replay.height} * pixels);
    Put(&sink, "\" viewBox=\"0 0 ");
    PutNumber(&sink, replay.width);
    Put(&sink, " ");
    PutNumber(&sink, replay.height);
    Put(&sink, "\">\n<title>");
    PutText(&sink, EscapeXml(Title(replay)));
    Put(&sink, "</title>\n<g shape-rendering=\"crispEdges\">\n");
    PutFirstFrame(&sink, replay);
    Put(&sink, "</g>\n<g shape-rendering=\"crispEdges\" fill=\"none\">\n");
    PutChanges(&sink, changes, passUs);
    PutCurrent(&sink, replay, passUs);
    Put(&sink, "</g>\n");
    PutRoute(&sink, replay, passUs);
    Put(&sink, "</svg>\n");
    s.append(sink.block, static_cast<std::size_t>(sink.p - sink.block));
    return s;
}
