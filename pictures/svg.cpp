/* svg.cpp -- the one SVG writer of the toolkit's pictures: labirint-view's
 * route, distance map and animated replay, and labirint-gen's carving.
 *
 * A picture is a grid of cells, one unit each in the viewBox, drawn at a
 * whole number of pixels a cell so that the largest maze fits a screen.
 * Its cells are squares merged into runs of one colour along each row.
 * Bytes gather in a block on the stack and go to the string a block at a
 * time, so that a picture of a few MiB costs a few instructions a byte. */

#include "catalogue.h"
#include "pictures.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/* A cell's side in pixels: 32, fewer when the picture is more than 20 cells
 * wide or high, so that its longest side takes at most 640 pixels (128
 * cells take 5 each), and never fewer than 4. */
constexpr std::uint32_t MOST_PIXELS = 32;
constexpr std::uint32_t LEAST_PIXELS = 4;
constexpr std::uint32_t SCREEN_PIXELS = 640;

/* ---- the palette of the replays' shades ---- */

const char *const SHADE_COLOURS[R_SHADES] = {
    COLOUR_WALL,  COLOUR_FREE, COLOUR_OTHER,   COLOUR_START,  COLOUR_FINISH,
    COLOUR_TRAIL, COLOUR_DEAD, COLOUR_CURRENT, COLOUR_QUEUED, COLOUR_DONE,
};

/* ---- the sink ---- */

void PutBytes(t_sink *sink, const char *bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += SVG_PIECE) {
        MakeRoom(sink);
        const std::size_t piece = std::min(SVG_PIECE, n - i);
        std::memcpy(sink->p, bytes + i, piece);
        sink->p += piece;
    }
}

void PutText(t_sink *sink, const std::string &text)
{
    PutBytes(sink, text.data(), text.size());
}

void PutTime(t_sink *sink, std::uint64_t us)
{
    /* To the millisecond, rounded: a frame's time is within 0.5 ms, and each
     * of the thousands of times in a replay is three digits shorter. */
    PutMilli(sink, (us + 500) / 1000);
    *sink->p++ = 's';
}

void PutExactTime(t_sink *sink, std::uint64_t num, std::uint64_t den)
{
    /* Nanoseconds, rounded: num * 1000 stays within 64 bits for any replay's times. */
    const std::uint64_t ns = (num * 1000 + den / 2) / den;
    PutNumber(sink, ns / 1000000000);
    std::uint64_t frac = ns % 1000000000;
    if (frac != 0) {
        *sink->p++ = '.';
        for (std::uint64_t unit = 100000000; frac != 0; unit /= 10) {
            *sink->p++ = static_cast<char>('0' + frac / unit);
            frac %= unit;
        }
    }
    *sink->p++ = 's';
}

/* ---- the document ---- */

std::string EscapeXml(const std::string &text)
{
    std::string s;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = Utf8Length(text, i);
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            s += "�";
            i++;
        } else if (n > 1) {
            s.append(text, i, n);
            i += n;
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

/* ---- the layout: the cells, then lines of text under them ---- */

/* Text is 14 pixels high at the picture's own size, on lines of one and a
 * half times that; a character takes about 0.56 of its height, a key's
 * entry 200 pixels. A picture is at least 520 pixels wide, so that a line
 * of text holds about 60 characters. */
constexpr std::uint32_t FONT_PIXELS = 14;
constexpr std::uint32_t LEAST_WIDTH_PIXELS = 520;
constexpr std::uint32_t ENTRY_PIXELS = 200;
constexpr std::uint32_t CHAR_TENTHS = 78; /* tenths of a pixel a character */
constexpr std::uint32_t WIDE_MAZE = 40;   /* wider than this, the ends' marks outgrow a cell */
constexpr std::uint64_t LOOP_PAUSE_US = 2000000; /* a loop's pause on its last frame */

/* Make the picture at least columns wide, and wide enough for the maze with left cells of room
 * on its left and right on its right; the maze sits in the middle of what is left over. The
 * lines of text take the picture's width. */
static void SetColumns(t_layout *l, std::uint32_t columns, std::uint32_t left, std::uint32_t right)
{
    l->columns = std::max(columns, left + l->width + right);
    l->left = std::min(std::max((l->columns - l->width) / 2, left), l->columns - l->width - right);
    const std::uint32_t pixels = l->columns * l->pixels;
    l->chars = (pixels - FONT_PIXELS) * 10 / CHAR_TENTHS;
    l->perLine = std::max(1u, pixels / ENTRY_PIXELS);
}

t_layout MakeLayout(std::uint32_t width, std::uint32_t height)
{
    t_layout l;
    l.width = width;
    l.height = height;
    const std::uint32_t side = std::max(std::max(width, height), 1u);
    l.pixels = std::max(LEAST_PIXELS, std::min(MOST_PIXELS, SCREEN_PIXELS / side));
    l.font = FONT_PIXELS * 1000 / l.pixels;
    SetColumns(&l, (LEAST_WIDTH_PIXELS + l.pixels - 1) / l.pixels, 0, 0);
    return l;
}

std::vector<std::string> WrapText(const std::string &text, std::uint32_t chars)
{
    std::vector<std::string> lines(1);
    std::size_t used = 0; /* characters on the last line */
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos)
            end = text.size();
        std::size_t n = 0;
        for (std::size_t j = i; j < end; j++)
            n += (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80 ? 1 : 0;
        if (used > 0 && used + 1 + n > chars) {
            lines.emplace_back();
            used = 0;
        }
        if (used > 0) {
            lines.back() += ' ';
            used++;
        }
        lines.back().append(text, i, end - i);
        used += n;
        i = end + 1;
    }
    return lines;
}

std::uint32_t KeyLines(const t_layout &layout, std::size_t n)
{
    return static_cast<std::uint32_t>((n + layout.perLine - 1) / layout.perLine);
}

/* The line height, and where the text begins under the cells, in thousandths. */
static std::uint64_t LineHeight(const t_layout &l)
{
    return std::uint64_t{l.font} * 3 / 2;
}
static std::uint64_t TextTop(const t_layout &l)
{
    return (std::uint64_t{l.height} + l.below) * 1000 + l.font / 2;
}
/* The baseline of line `line`. */
static std::uint64_t Baseline(const t_layout &l, std::uint32_t line)
{
    return TextTop(l) + line * LineHeight(l) + std::uint64_t{l.font} * 11 / 10;
}

void PutMilli(t_sink *sink, std::uint64_t n)
{
    PutNumber(sink, n / 1000);
    std::uint64_t frac = n % 1000;
    if (frac == 0)
        return;
    *sink->p++ = '.';
    for (std::uint64_t unit = 100; frac != 0; unit /= 10) {
        *sink->p++ = static_cast<char>('0' + frac / unit);
        frac %= unit;
    }
}

void PutSignedMilli(t_sink *sink, std::int64_t n)
{
    if (n < 0)
        Put(sink, "-");
    PutMilli(sink, static_cast<std::uint64_t>(n < 0 ? -n : n));
}

/* Put the picture's top-left corner, "x y" in cells: the room round the maze lies below 0. */
static void PutCorner(t_sink *sink, const t_layout &layout)
{
    PutSignedMilli(sink, -std::int64_t{layout.left} * 1000);
    Put(sink, " ");
    PutSignedMilli(sink, -std::int64_t{layout.top} * 1000);
}

void OpenSvg(t_sink *sink, std::string *out, const t_layout &layout, const std::string &title)
{
    sink->out = out;
    sink->p = sink->block;
    /* The viewBox begins above and left of the cells by the room there. */
    const std::uint64_t high =
        std::uint64_t{layout.top} * 1000 + TextTop(layout) + layout.lines * LineHeight(layout) +
        (layout.lines > 0 ? layout.font / 4 : 0) - (layout.lines > 0 ? 0 : layout.font / 2);
    Put(sink, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
    PutNumber(sink, std::uint64_t{layout.columns} * layout.pixels);
    Put(sink, "\" height=\"");
    PutNumber(sink, (high * layout.pixels + 999) / 1000);
    Put(sink, "\" viewBox=\"");
    PutCorner(sink, layout);
    Put(sink, " ");
    PutNumber(sink, layout.columns);
    Put(sink, " ");
    PutMilli(sink, high);
    Put(sink, "\" style=\"width:100%;height:100%\" font-family=\"sans-serif\" font-size=\"");
    PutMilli(sink, layout.font);
    Put(sink, "\">\n<title>");
    PutText(sink, EscapeXml(title));
    Put(sink, "</title>\n<rect x=\"");
    PutSignedMilli(sink, -std::int64_t{layout.left} * 1000);
    Put(sink, "\" y=\"");
    PutSignedMilli(sink, -std::int64_t{layout.top} * 1000);
    Put(sink, "\" width=\"100%\" height=\"100%\" fill=\"");
    PutColour(sink, COLOUR_FREE);
    Put(sink, "\"/>\n<g shape-rendering=\"crispEdges\">\n");
}

std::uint64_t LineTop(const t_layout &layout, std::uint32_t line)
{
    return TextTop(layout) + line * LineHeight(layout);
}

void PutTextX(t_sink *sink, const t_layout &layout, std::uint64_t x)
{
    PutSignedMilli(sink, static_cast<std::int64_t>(x) - std::int64_t{layout.left} * 1000);
}

void PutLineText(t_sink *sink, const t_layout &layout, std::uint32_t line, std::uint64_t x)
{
    Put(sink, "<text x=\"");
    PutTextX(sink, layout, x);
    Put(sink, "\" y=\"");
    PutMilli(sink, Baseline(layout, line));
    Put(sink, "\"");
}

void PutCaption(t_sink *sink, const t_layout &layout, std::uint32_t line, const std::string &text)
{
    PutLineText(sink, layout, line, layout.font / 2);
    Put(sink, ">");
    PutText(sink, EscapeXml(text));
    Put(sink, "</text>\n");
}

/* ---- the marks of the ends ---- */

/* Put a triangle pointing right round the centre cx, cy of radius r, all in thousandths, its
 * tag left open for its paint. */
static void PutTriangle(t_sink *sink, std::int64_t cx, std::int64_t cy, std::int64_t r)
{
    Put(sink, "<path d=\"M");
    PutSignedMilli(sink, cx - r * 3 / 4);
    Put(sink, " ");
    PutSignedMilli(sink, cy - r);
    Put(sink, "L");
    PutSignedMilli(sink, cx + r);
    Put(sink, " ");
    PutSignedMilli(sink, cy);
    Put(sink, "L");
    PutSignedMilli(sink, cx - r * 3 / 4);
    Put(sink, " ");
    PutSignedMilli(sink, cy + r);
    Put(sink, "z\"");
}

/* Put a circle round cx, cy of radius r, in thousandths, its tag left open for its paint. */
static void PutCircle(t_sink *sink, std::int64_t cx, std::int64_t cy, std::int64_t r)
{
    Put(sink, "<circle cx=\"");
    PutSignedMilli(sink, cx);
    Put(sink, "\" cy=\"");
    PutSignedMilli(sink, cy);
    Put(sink, "\" r=\"");
    PutSignedMilli(sink, r);
    Put(sink, "\"");
}

/* Put paint: a fill or none, a stroke of width w thousandths or none. */
static void PutPaint(t_sink *sink, const char *fill, const char *stroke, std::uint64_t w)
{
    Put(sink, " fill=\"");
    if (fill != nullptr)
        PutColour(sink, fill);
    else
        Put(sink, "none");
    if (stroke != nullptr) {
        Put(sink, "\" stroke=\"");
        PutColour(sink, stroke);
        Put(sink, "\" stroke-width=\"");
        PutMilli(sink, w);
    }
    Put(sink, "\"/>\n");
}

/* A mark larger than its cell: its radius, and the widths of its outline and of the white
 * halo under it, in thousandths of a cell. They are the same on the screen on every maze it
 * is drawn on, 17.5, 4 and 8 pixels (3.5, 0.8 and 1.6 cells of 5 pixels, the largest
 * maze's), and larger where a cell is: the triangle's halo clears the cell by a pixel. */
struct t_large_mark {
    std::int64_t r, line, halo;
};

static t_large_mark LargeMark(const t_layout &layout)
{
    const std::int64_t p = std::max<std::int64_t>(1, layout.pixels);
    return {std::max<std::int64_t>(17500, 1414 * p + 9000) / p, 4000 / p, 8000 / p};
}

/* Put the mark of the start (triangle) or of a finish (ring) round the centre cx, cy of a
 * cell, in thousandths: white inside a cell of side `side`; when large is given, larger than
 * the cell, an outline of the end's colour on a white halo. */
static void PutMark(t_sink *sink, bool start, std::int64_t cx, std::int64_t cy, std::int64_t side,
                    const t_large_mark *large)
{
    const char *colour = start ? COLOUR_START : COLOUR_FINISH;
    if (large == nullptr) {
        if (start) {
            PutTriangle(sink, cx, cy, side * 3 / 10);
            PutPaint(sink, COLOUR_FREE, nullptr, 0);
        } else {
            PutCircle(sink, cx, cy, side / 4);
            PutPaint(sink, nullptr, COLOUR_FREE, static_cast<std::uint64_t>(side / 10));
        }
        return;
    }
    for (int pass = 0; pass < 2; pass++) {
        const char *paint = pass == 0 ? COLOUR_FREE : colour;
        const std::int64_t w = pass == 0 ? large->halo : large->line;
        if (start)
            PutTriangle(sink, cx, cy, large->r);
        else
            PutCircle(sink, cx, cy, large->r);
        Put(sink, " stroke-linejoin=\"round\"");
        PutPaint(sink, nullptr, paint, static_cast<std::uint64_t>(w));
    }
}

/* Return whether the marks of the ends are larger than a cell: on a maze wider than 40. */
static bool isLargeMarks(const t_layout &layout)
{
    return layout.width > WIDE_MAZE;
}

/* Call mark(start, x, y) for the start and for every finish within the layout's cells that a
 * mark is drawn for. */
template <typename F>
static void ForEachEnd(const t_layout &layout, const t_grid &grid, t_pos start, F mark)
{
    for (std::uint32_t y = 0; y < layout.height; y++)
        for (std::uint32_t x = 0; x < layout.width; x++)
            if (grid[y][x] == CH_FINISH && !(x == start.x && y == start.y))
                mark(false, x, y);
    if (start.x < layout.width && start.y < layout.height)
        mark(true, start.x, start.y);
}

void FitEnds(t_layout *layout, const t_grid &grid, t_pos start)
{
    if (!isLargeMarks(*layout))
        return;
    const t_large_mark m = LargeMark(*layout);
    /* How far each mark reaches past the cells on each side, at most, in thousandths. */
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    const std::int64_t w = std::int64_t{layout->width} * 1000;
    const std::int64_t h = std::int64_t{layout->height} * 1000;
    ForEachEnd(*layout, grid, start, [&](bool isStart, std::uint32_t x, std::uint32_t y) {
        const std::int64_t cx = std::int64_t{x} * 1000 + 500;
        const std::int64_t cy = std::int64_t{y} * 1000 + 500;
        /* A round join reaches half the halo past a corner; a pixel more keeps the mark off
         * the picture's edge. */
        const std::int64_t reach = m.r + m.halo / 2 + m.halo / 8;
        const std::int64_t behind = isStart ? reach - m.r / 4 : reach;
        left = std::max(left, behind - cx);
        right = std::max(right, cx + reach - w);
        top = std::max(top, reach - cy);
        bottom = std::max(bottom, cy + reach - h);
    });
    auto cells = [](std::int64_t n) { return static_cast<std::uint32_t>((n + 999) / 1000); };
    layout->top = cells(top);
    layout->below = cells(bottom);
    SetColumns(layout, layout->columns, cells(left), cells(right));
}

void PutEnds(t_sink *sink, const t_layout &layout, const t_grid &grid, t_pos start)
{
    const t_large_mark m = LargeMark(layout);
    const t_large_mark *large = isLargeMarks(layout) ? &m : nullptr;
    ForEachEnd(layout, grid, start, [&](bool isStart, std::uint32_t x, std::uint32_t y) {
        PutMark(sink, isStart, std::int64_t{x} * 1000 + 500, std::int64_t{y} * 1000 + 500, 1000,
                large);
    });
}

/* ---- the key ---- */

/* A key's entry: a colour, what it means (the catalogue's few words), how it is shown. */
struct t_entry {
    const char *colour;
    t_msg meaning;
    t_swatch swatch;
};

/* The meanings of the colours, by t_meaning: every picture's key takes its rows from here. */
static const t_entry KEY_ENTRIES[KEY_MEANINGS] = {
    {COLOUR_WALL, MSG_MEANING_WALL, SWATCH_SQUARE},
    {COLOUR_FREE, MSG_MEANING_FREE, SWATCH_SQUARE},
    {COLOUR_OTHER, MSG_MEANING_OTHER, SWATCH_SQUARE},
    {COLOUR_START, MSG_MEANING_START, SWATCH_START},
    {COLOUR_FINISH, MSG_MEANING_FINISH, SWATCH_FINISH},
    {COLOUR_ROUTE, MSG_MEANING_ROUTE, SWATCH_LINE},
    {COLOUR_TRAIL, MSG_MEANING_ROUTE_CELL, SWATCH_SQUARE},
    {COLOUR_STOP, MSG_MEANING_STOP, SWATCH_SQUARE},
    {COLOUR_BAD, MSG_MEANING_BAD, SWATCH_FRAME},
    {COLOUR_TRAIL, MSG_MEANING_TRAIL, SWATCH_SQUARE},
    {COLOUR_DEAD, MSG_MEANING_DEAD, SWATCH_SQUARE},
    {COLOUR_CURRENT, MSG_MEANING_CURRENT, SWATCH_SQUARE},
    {COLOUR_QUEUED, MSG_MEANING_QUEUED, SWATCH_SQUARE},
    {COLOUR_DONE, MSG_MEANING_DONE, SWATCH_SQUARE},
    {COLOUR_TRAIL, MSG_MEANING_END_ROUTE, SWATCH_SQUARE},
    {COLOUR_TRAIL, MSG_MEANING_PATH, SWATCH_SQUARE},
    {COLOUR_DONE, MSG_MEANING_CUT, SWATCH_SQUARE},
    {COLOUR_ROUTE, MSG_MEANING_FOUND, SWATCH_LINE},
    {COLOUR_ROUTE, MSG_MEANING_SHORTEST, SWATCH_LINE},
    {COLOUR_UNREACHED, MSG_MEANING_UNREACHED, SWATCH_SQUARE},
    {COLOUR_CURRENT, MSG_MEANING_LAST_STEP, SWATCH_SQUARE},
};

const char *MeaningColour(t_meaning meaning)
{
    return KEY_ENTRIES[meaning].colour;
}

const char *MeaningWords(t_meaning meaning)
{
    return Say(KEY_ENTRIES[meaning].meaning);
}

void PutKey(t_sink *sink, const t_layout &layout, std::uint32_t line,
            const std::vector<t_meaning> &keys)
{
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t entry =
        (std::uint64_t{layout.columns} * 1000 - 2 * margin) / layout.perLine;
    const std::uint64_t f = layout.font;
    for (std::size_t i = 0; i < keys.size(); i++) {
        const t_entry &k = KEY_ENTRIES[keys[i]];
        const auto row = line + static_cast<std::uint32_t>(i / layout.perLine);
        const std::uint64_t x = margin + (i % layout.perLine) * entry;
        const std::uint64_t y = Baseline(layout, row) - f * 17 / 20; /* the swatch's top */
        const std::uint64_t thin = f / 14;
        if (k.swatch == SWATCH_LINE) {
            for (int pass = 0; pass < 2; pass++) {
                Put(sink, "<path d=\"M");
                PutTextX(sink, layout, x + f / 8);
                Put(sink, " ");
                PutMilli(sink, y + f / 2);
                Put(sink, "h");
                PutMilli(sink, f * 3 / 4);
                Put(sink, "\" stroke-linecap=\"round\"");
                PutPaint(sink, nullptr, pass == 0 ? COLOUR_FREE : k.colour,
                         pass == 0 ? f * 36 / 100 : f / 5);
            }
            Put(sink, "<rect x=\"");
        } else {
            Put(sink, "<rect x=\"");
        }
        PutTextX(sink, layout, x);
        Put(sink, "\" y=\"");
        PutMilli(sink, y);
        Put(sink, "\" width=\"");
        PutMilli(sink, f);
        Put(sink, "\" height=\"");
        PutMilli(sink, f);
        Put(sink, "\"");
        if (k.swatch == SWATCH_FRAME)
            PutPaint(sink, nullptr, k.colour, f / 5);
        else if (k.swatch == SWATCH_LINE)
            PutPaint(sink, nullptr, COLOUR_WALL, thin);
        else
            PutPaint(sink, k.colour, COLOUR_WALL, thin);
        if (k.swatch == SWATCH_START || k.swatch == SWATCH_FINISH)
            PutMark(sink, k.swatch == SWATCH_START,
                    static_cast<std::int64_t>(x + f / 2) - std::int64_t{layout.left} * 1000,
                    static_cast<std::int64_t>(y + f / 2), static_cast<std::int64_t>(f), nullptr);
        PutLineText(sink, layout, row, x + f * 14 / 10);
        Put(sink, ">");
        PutText(sink, EscapeXml(Say(k.meaning)));
        Put(sink, "</text>\n");
    }
}

void PutRect(t_sink *sink, std::uint32_t x, std::uint32_t y, std::uint32_t length,
             const char *colour)
{
    Put(sink, "<rect x=\"");
    PutNumber(sink, x);
    Put(sink, "\" y=\"");
    PutNumber(sink, y);
    Put(sink, "\" width=\"");
    PutNumber(sink, length);
    Put(sink, "\" height=\"1\" fill=\"");
    PutColour(sink, colour);
    Put(sink, "\"/>\n");
}

void PutRows(t_sink *sink, const std::vector<const char *> &colours, std::uint32_t width,
             std::uint32_t height)
{
    for (std::uint32_t y = 0; y < height; y++) {
        const char *const *row = colours.data() + std::size_t{y} * width;
        for (std::uint32_t x = 0, end = 0; x < width; x = end) {
            for (end = x + 1;
                 end < width && (row[end] == row[x] || std::strcmp(row[end], row[x]) == 0);)
                end++;
            PutRect(sink, x, y, end - x, row[x]);
        }
    }
}

void PutRouteLine(t_sink *sink, const std::vector<t_pos> &cells)
{
    Put(sink, "<defs><polyline id=\"route\" points=\"");
    for (std::size_t j = 0; j < cells.size(); j++) {
        if (j > 0)
            Put(sink, " ");
        PutNumber(sink, cells[j].x);
        Put(sink, ".5,");
        PutNumber(sink, cells[j].y);
        Put(sink, ".5");
    }
    Put(sink, "\"/></defs>\n<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
}

void CloseRouteLine(t_sink *sink)
{
    Put(sink, "<use href=\"#route\" stroke=\"");
    PutColour(sink, COLOUR_FREE);
    Put(sink, "\" stroke-width=\"0.36\"/><use href=\"#route\" stroke=\"");
    PutColour(sink, COLOUR_ROUTE);
    Put(sink, "\" stroke-width=\"0.2\"/></g>\n");
}

/* ---- animations: frames shown at a pace, once or in a loop ---- */

/* The id of the loop's clock, which begins again each time it ends. */
#define LOOP_CLOCK "c"

constexpr std::uint64_t LONGEST_US = 200000; /* a frame's default time at most */
constexpr std::uint64_t WHOLE_US = 30000000; /* the whole animation's default at most */

t_pace FramePace(std::size_t last, std::uint64_t frameMs)
{
    const std::uint64_t frames = last + 1;
    t_pace pace;
    if (frameMs > 0) {
        pace.num = frameMs * 1000;
        pace.den = 1;
        return pace;
    }
    pace.num = LONGEST_US;
    pace.den = 1;
    if (frames * LONGEST_US > WHOLE_US) {
        pace.num = WHOLE_US;
        pace.den = frames;
    }
    return pace;
}

void PutBegin(t_sink *sink, const t_clock &clock, std::uint64_t k)
{
    Put(sink, " begin=\"");
    if (clock.loop)
        Put(sink, LOOP_CLOCK ".begin+");
    PutTime(sink, (k * clock.pace.num + clock.pace.den / 2) / clock.pace.den);
    if (clock.loop)
        Put(sink, "\" end=\"" LOOP_CLOCK ".end\"");
    else
        Put(sink, "\"");
}

/* A square for each cell that changes is a path: shorter than a rect. A <set> without a
 * duration holds for good. */
void PutChanges(t_sink *sink, const std::vector<t_change> &changes, const char *const colours[],
                const t_clock &clock)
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
            PutColour(sink, colours[static_cast<unsigned char>(changes[i].shade)]);
            Put(sink, "\"");
            PutBegin(sink, clock, changes[i].pass);
            Put(sink, "/>");
        }
        Put(sink, "</path>\n");
    }
}

/* The values of a discrete animation share its duration evenly, a frame each. */
void PutMoving(t_sink *sink, const std::vector<t_pos> &at, const char *colour, const t_clock &clock)
{
    const std::size_t last = at.size() - 1;
    Put(sink, "<rect x=\"");
    PutNumber(sink, at[0].x);
    Put(sink, "\" y=\"");
    PutNumber(sink, at[0].y);
    Put(sink, "\" width=\"1\" height=\"1\" fill=\"");
    PutColour(sink, colour);
    Put(sink, "\">");
    for (int axis = 0; axis < 2 && last > 0; axis++) {
        if (axis == 0)
            Put(sink, "<animate attributeName=\"x\" values=\"");
        else
            Put(sink, "<animate attributeName=\"y\" values=\"");
        for (std::size_t k = 0; k <= last; k++) {
            if (k > 0)
                Put(sink, ";");
            PutNumber(sink, axis == 0 ? at[k].x : at[k].y);
        }
        Put(sink, "\" dur=\"");
        PutExactTime(sink, (last + 1) * clock.pace.num, clock.pace.den);
        Put(sink, "\"");
        if (clock.loop)
            Put(sink, " begin=\"" LOOP_CLOCK ".begin\"");
        Put(sink, " calcMode=\"discrete\" fill=\"freeze\"/>");
    }
    Put(sink, "</rect>\n");
}

/* The clock is a still animation that begins again each time it ends. */
void PutLoopClock(t_sink *sink, std::size_t last, const t_clock &clock)
{
    Put(sink, "<rect width=\"0\" height=\"0\"><animate id=\"" LOOP_CLOCK
              "\" attributeName=\"x\" values=\"0\" begin=\"0s;" LOOP_CLOCK ".end\" dur=\"");
    PutExactTime(sink, (last + 1) * clock.pace.num + LOOP_PAUSE_US * clock.pace.den,
                 clock.pace.den);
    Put(sink, "\"/></rect>\n");
}

/* Put a time of the counter, in tenths of a microsecond, from the loop's clock when it loops. */
static void PutCounterTime(t_sink *sink, const t_clock &clock, std::uint64_t tenths)
{
    if (clock.loop)
        Put(sink, LOOP_CLOCK ".begin+");
    PutExactTime(sink, tenths, 10);
}

/* Each digit of each place is a text shown by a repeating discrete animation: one begin and
 * one period for all the digits of a place, each digit visible in its tenth of the period,
 * places above the number's own left blank. A browser keeps its times to the microsecond,
 * so the units' period (ten frames) is rounded to a whole microsecond and every other period
 * is a whole multiple of it: a place turns over exactly when the one below it wraps, and the
 * digits of a place split its period at the same fractions, so that every instant reads one
 * whole number, never a digit twice or none. (Periods of their own, each rounded, drift
 * apart, and a place turns before the one below.) The counter is then at most a twentieth of
 * a microsecond a frame off the cells. From the last frame on, the last frame's number
 * stands in place of the digits. The counter is in a monospace font, so that its digits keep
 * their places. */
void PutCounter(t_sink *sink, const t_layout &layout, std::uint32_t line, const char *word,
                std::size_t last, const t_clock &clock)
{
    const std::size_t wordChars = CountChars(word);
    const std::string lastText = std::to_string(last);
    const std::size_t places = lastText.size();
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t advance = std::uint64_t{layout.font} * 6 / 10;
    auto slot = [&](std::size_t j) { return margin + (wordChars + 1 + j) * advance; };
    /* Ten frames in whole microseconds, at least one. */
    const std::uint64_t ten =
        std::max<std::uint64_t>(1, (10 * clock.pace.num + clock.pace.den / 2) / clock.pace.den);
    Put(sink, "<g font-family=\"monospace\">\n");
    PutLineText(sink, layout, line, margin);
    Put(sink, ">");
    PutText(sink, word);
    Put(sink, "</text>\n");
    PutLineText(sink, layout, line, slot(places + 1));
    Put(sink, ">");
    PutText(sink, Fill(MSG_COUNTER_OF, {lastText}));
    Put(sink, "</text>\n");
    std::uint64_t unit = 1; /* frames a digit of this place stands for */
    for (std::size_t p = 0; p < places; p++, unit *= 10)
        for (std::uint64_t d = 0; d < 10; d++) {
            /* A place above the units shows its 0 from its second period on. */
            const bool late = p > 0 && d == 0;
            const std::uint64_t first = late ? 10 * unit : d * unit;
            if (first >= last)
                continue;
            PutLineText(sink, layout, line, slot(places - 1 - p));
            Put(sink, " visibility=\"hidden\"><animate attributeName=\"visibility\" values=\"");
            if (d == 0)
                Put(sink, "visible;hidden");
            else if (d == 9)
                Put(sink, "hidden;visible");
            else
                Put(sink, "hidden;visible;hidden");
            Put(sink, "\" keyTimes=\"0");
            for (std::uint64_t k = d == 0 ? 1 : d; k <= d + 1 && k < 10; k++) {
                Put(sink, ";0.");
                PutNumber(sink, k);
            }
            Put(sink, "\" calcMode=\"discrete\" dur=\"");
            PutExactTime(sink, ten * unit, 1);
            Put(sink, "\" repeatCount=\"indefinite\" begin=\"");
            PutCounterTime(sink, clock, late ? 10 * ten * unit : 0);
            Put(sink, "\" end=\"");
            PutCounterTime(sink, clock, last * ten);
            Put(sink, "\"/>");
            PutNumber(sink, d);
            Put(sink, "</text>\n");
        }
    Put(sink, "<g visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\" begin=\"");
    PutCounterTime(sink, clock, last * ten);
    if (clock.loop)
        Put(sink, "\" end=\"" LOOP_CLOCK ".end");
    Put(sink, "\"/>\n");
    for (std::size_t j = 0; j < places; j++) {
        PutLineText(sink, layout, line, slot(j));
        Put(sink, ">");
        PutBytes(sink, lastText.data() + j, 1);
        Put(sink, "</text>\n");
    }
    Put(sink, "</g>\n</g>\n");
}

void CloseSvg(t_sink *sink)
{
    Put(sink, "</svg>\n");
    sink->out->append(sink->block, static_cast<std::size_t>(sink->p - sink->block));
    sink->p = sink->block;
}
