/* svg.cpp -- the SVG writer: a picture (pictures.h) as an SVG document,
 * labirint-view's route, distance map and animated replay, and
 * labirint-gen's carving alike.
 *
 * A picture is a grid of cells, one unit each in the viewBox, drawn at a
 * whole number of pixels a cell so that the largest maze fits a screen.
 * Its cells are squares merged into runs of one colour along each row; the
 * ends' marks, the route's line and the bad cell's frame lie over them, and
 * the lines of text and the legend under them. An animation's changes are
 * squares whose fill is set at the time of each change (SMIL), its moving
 * cell one square moved by discrete animations. The bytes go through the
 * sink (sink.h). */

#include "catalogue.h"
#include "pictures.h"
#include "sink.h"

#include "text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/* ---- the pieces of the document ---- */

/* Put a colour, "#rrggbb". */
static void PutColour(t_sink *sink, const char *colour)
{
    MakeRoom(sink);
    std::memcpy(sink->p, colour, 7);
    sink->p += 7;
}

/* Put n thousandths as a decimal, as "2.8". */
static void PutThousandths(t_sink *sink, std::uint64_t n)
{
    PutDecimal(sink, n / 1000);
    std::uint64_t frac = n % 1000;
    if (frac == 0)
        return;
    *sink->p++ = '.';
    for (std::uint64_t unit = 100; frac != 0; unit /= 10) {
        *sink->p++ = static_cast<char>('0' + frac / unit);
        frac %= unit;
    }
}

/* Put n thousandths, below 0 too. */
static void PutSignedThousandths(t_sink *sink, std::int64_t n)
{
    if (n < 0)
        PutLiteral(sink, "-");
    PutThousandths(sink, static_cast<std::uint64_t>(n < 0 ? -n : n));
}

/* Put a time of us microseconds in seconds to the millisecond, as "1.25s". */
static void PutSeconds(t_sink *sink, std::uint64_t us)
{
    /* To the millisecond, rounded: a frame's time is within 0.5 ms, and each
     * of the thousands of times in a replay is three digits shorter. */
    PutThousandths(sink, (us + 500) / 1000);
    *sink->p++ = 's';
}

/* Put a time of num / den microseconds in seconds to the nanosecond, as "0.001904761s". */
static void PutExactSeconds(t_sink *sink, std::uint64_t num, std::uint64_t den)
{
    /* Nanoseconds, rounded: num * 1000 stays within 64 bits for any replay's times. */
    const std::uint64_t ns = (num * 1000 + den / 2) / den;
    PutDecimal(sink, ns / 1000000000);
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
 * half times that; a character takes about 0.56 of its height, a legend's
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

t_layout MakeLayout(std::uint32_t width, std::uint32_t height, std::uint32_t pixels)
{
    t_layout l;
    l.width = width;
    l.height = height;
    const std::uint32_t side = std::max(std::max(width, height), 1u);
    l.pixels =
        pixels != 0 ? pixels : std::max(LEAST_PIXELS, std::min(MOST_PIXELS, SCREEN_PIXELS / side));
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

/* Return the lines a legend of n entries takes. */
std::uint32_t LegendLines(const t_layout &layout, std::size_t n)
{
    return static_cast<std::uint32_t>((n + layout.perLine - 1) / layout.perLine);
}

/* The line height, and where the text begins under the cells, in thousandths. */
std::uint64_t LineHeight(const t_layout &l)
{
    return std::uint64_t{l.font} * 3 / 2;
}
std::uint64_t TextTop(const t_layout &l)
{
    return (std::uint64_t{l.height} + l.below) * 1000 + l.font / 2;
}
/* The baseline of line `line`. */
std::uint64_t Baseline(const t_layout &l, std::uint32_t line)
{
    return TextTop(l) + line * LineHeight(l) + std::uint64_t{l.font} * 11 / 10;
}

std::uint64_t PictureHigh(const t_layout &l)
{
    return std::uint64_t{l.top} * 1000 + TextTop(l) + l.lines * LineHeight(l) +
           (l.lines > 0 ? l.font / 4 : 0) - (l.lines > 0 ? 0 : l.font / 2);
}

/* Put the picture's top-left corner, "x y" in cells: the room round the maze lies below 0. */
static void PutCorner(t_sink *sink, const t_layout &layout)
{
    PutSignedThousandths(sink, -std::int64_t{layout.left} * 1000);
    PutLiteral(sink, " ");
    PutSignedThousandths(sink, -std::int64_t{layout.top} * 1000);
}

/* Begin an SVG in *out: the prologue, the title, a white ground, the squares' group. */
static void OpenSvg(t_sink *sink, std::string *out, const t_layout &layout,
                    const std::string &title)
{
    OpenSink(sink, out);
    /* The viewBox begins above and left of the cells by the room there. */
    const std::uint64_t high = PictureHigh(layout);
    PutLiteral(sink, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
    PutDecimal(sink, std::uint64_t{layout.columns} * layout.pixels);
    PutLiteral(sink, "\" height=\"");
    PutDecimal(sink, (high * layout.pixels + 999) / 1000);
    PutLiteral(sink, "\" viewBox=\"");
    PutCorner(sink, layout);
    PutLiteral(sink, " ");
    PutDecimal(sink, layout.columns);
    PutLiteral(sink, " ");
    PutThousandths(sink, high);
    PutLiteral(sink, "\" style=\"width:100%;height:100%\" font-family=\"sans-serif\" font-size=\"");
    PutThousandths(sink, layout.font);
    PutLiteral(sink, "\">\n<title>");
    PutString(sink, EscapeXml(title));
    PutLiteral(sink, "</title>\n<rect x=\"");
    PutSignedThousandths(sink, -std::int64_t{layout.left} * 1000);
    PutLiteral(sink, "\" y=\"");
    PutSignedThousandths(sink, -std::int64_t{layout.top} * 1000);
    PutLiteral(sink, "\" width=\"100%\" height=\"100%\" fill=\"");
    PutColour(sink, COLOUR_FREE);
    PutLiteral(sink, "\"/>\n<g shape-rendering=\"crispEdges\">\n");
}

/* Return the top of line `line` under the cells, in thousandths of a cell. */
std::uint64_t LineTop(const t_layout &layout, std::uint32_t line)
{
    return TextTop(layout) + line * LineHeight(layout);
}

/* Put the x of a point x thousandths of a cell right of the picture's left edge. */
static void PutTextX(t_sink *sink, const t_layout &layout, std::uint64_t x)
{
    PutSignedThousandths(sink, static_cast<std::int64_t>(x) - std::int64_t{layout.left} * 1000);
}

/* Put text on line `line` under the cells, from column x thousandths, its tag left open. */
static void PutLineText(t_sink *sink, const t_layout &layout, std::uint32_t line, std::uint64_t x)
{
    PutLiteral(sink, "<text x=\"");
    PutTextX(sink, layout, x);
    PutLiteral(sink, "\" y=\"");
    PutThousandths(sink, Baseline(layout, line));
    PutLiteral(sink, "\"");
}

/* Put text on line `line` under the cells, whole: a caption line. */
static void PutCaption(t_sink *sink, const t_layout &layout, std::uint32_t line,
                       const std::string &text)
{
    PutLineText(sink, layout, line, layout.font / 2);
    PutLiteral(sink, ">");
    PutString(sink, EscapeXml(text));
    PutLiteral(sink, "</text>\n");
}

/* ---- the marks of the ends ---- */

/* Put a triangle pointing right round the centre cx, cy of radius r, all in thousandths, its
 * tag left open for its paint. */
static void PutTriangle(t_sink *sink, std::int64_t cx, std::int64_t cy, std::int64_t r)
{
    PutLiteral(sink, "<path d=\"M");
    PutSignedThousandths(sink, cx - r * 3 / 4);
    PutLiteral(sink, " ");
    PutSignedThousandths(sink, cy - r);
    PutLiteral(sink, "L");
    PutSignedThousandths(sink, cx + r);
    PutLiteral(sink, " ");
    PutSignedThousandths(sink, cy);
    PutLiteral(sink, "L");
    PutSignedThousandths(sink, cx - r * 3 / 4);
    PutLiteral(sink, " ");
    PutSignedThousandths(sink, cy + r);
    PutLiteral(sink, "z\"");
}

/* Put a circle round cx, cy of radius r, in thousandths, its tag left open for its paint. */
static void PutCircle(t_sink *sink, std::int64_t cx, std::int64_t cy, std::int64_t r)
{
    PutLiteral(sink, "<circle cx=\"");
    PutSignedThousandths(sink, cx);
    PutLiteral(sink, "\" cy=\"");
    PutSignedThousandths(sink, cy);
    PutLiteral(sink, "\" r=\"");
    PutSignedThousandths(sink, r);
    PutLiteral(sink, "\"");
}

/* Put paint: a fill or none, a stroke of width w thousandths or none. */
static void PutPaint(t_sink *sink, const char *fill, const char *stroke, std::uint64_t w)
{
    PutLiteral(sink, " fill=\"");
    if (fill != nullptr)
        PutColour(sink, fill);
    else
        PutLiteral(sink, "none");
    if (stroke != nullptr) {
        PutLiteral(sink, "\" stroke=\"");
        PutColour(sink, stroke);
        PutLiteral(sink, "\" stroke-width=\"");
        PutThousandths(sink, w);
    }
    PutLiteral(sink, "\"/>\n");
}

/* A mark larger than its cell: its radius, and the widths of its outline and of the white
 * halo under it, in thousandths of a cell. They are the same on the screen on every maze it
 * is drawn on, 17.5, 4 and 8 pixels (3.5, 0.8 and 1.6 cells of 5 pixels, the largest
 * maze's), and larger where a cell is: the triangle's halo clears the cell by a pixel. */

t_large_mark LargeMark(const t_layout &layout)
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
        PutLiteral(sink, " stroke-linejoin=\"round\"");
        PutPaint(sink, nullptr, paint, static_cast<std::uint64_t>(w));
    }
}

/* Return whether the marks of the ends are larger than a cell: on a maze wider than 40. */
bool isLargeMarks(const t_layout &layout)
{
    return layout.width > WIDE_MAZE;
}

/* Call mark(start, x, y) for every finish of the picture, then for its start. */
template <typename F> static void ForEachEnd(const t_picture &picture, F mark)
{
    for (const t_pos &p : picture.finishes)
        mark(false, p.x, p.y);
    if (picture.hasStart)
        mark(true, picture.start.x, picture.start.y);
}

void FitEnds(t_layout *layout, const t_picture &picture)
{
    if (!isLargeMarks(*layout))
        return;
    const t_large_mark m = LargeMark(*layout);
    /* How far each mark reaches past the cells on each side, at most, in thousandths. */
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    const std::int64_t w = std::int64_t{layout->width} * 1000;
    const std::int64_t h = std::int64_t{layout->height} * 1000;
    ForEachEnd(picture, [&](bool isStart, std::uint32_t x, std::uint32_t y) {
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

/* Put the marks of the picture's ends: inside the cell, or larger than it round the cell on a
 * maze wider than 40 cells (FitEnds makes room for them). */
static void PutEnds(t_sink *sink, const t_layout &layout, const t_picture &picture)
{
    const t_large_mark m = LargeMark(layout);
    const t_large_mark *large = isLargeMarks(layout) ? &m : nullptr;
    ForEachEnd(picture, [&](bool isStart, std::uint32_t x, std::uint32_t y) {
        PutMark(sink, isStart, std::int64_t{x} * 1000 + 500, std::int64_t{y} * 1000 + 500, 1000,
                large);
    });
}

/* ---- the legend ---- */

/* A legend's entry: a colour, what it means (the catalogue's few words), how it is shown. */
struct t_entry {
    const char *colour;
    t_msg meaning;
    t_swatch swatch;
};

/* The meanings of the colours, by t_meaning: every picture's legend takes its rows from here. */
static const t_entry LEGEND_ENTRIES[LEGEND_MEANINGS] = {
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
    return LEGEND_ENTRIES[meaning].colour;
}

const char *MeaningWords(t_meaning meaning)
{
    return Say(LEGEND_ENTRIES[meaning].meaning);
}

t_swatch MeaningSwatch(t_meaning meaning)
{
    return LEGEND_ENTRIES[meaning].swatch;
}

/* Put the legend's entries from line `line` on, perLine a line. */
static void PutLegend(t_sink *sink, const t_layout &layout, std::uint32_t line,
                      const std::vector<t_meaning> &legend)
{
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t entry =
        (std::uint64_t{layout.columns} * 1000 - 2 * margin) / layout.perLine;
    const std::uint64_t f = layout.font;
    for (std::size_t i = 0; i < legend.size(); i++) {
        const t_entry &k = LEGEND_ENTRIES[legend[i]];
        const auto row = line + static_cast<std::uint32_t>(i / layout.perLine);
        const std::uint64_t x = margin + (i % layout.perLine) * entry;
        const std::uint64_t y = Baseline(layout, row) - f * 17 / 20; /* the swatch's top */
        const std::uint64_t thin = f / 14;
        if (k.swatch == SWATCH_LINE) {
            for (int pass = 0; pass < 2; pass++) {
                PutLiteral(sink, "<path d=\"M");
                PutTextX(sink, layout, x + f / 8);
                PutLiteral(sink, " ");
                PutThousandths(sink, y + f / 2);
                PutLiteral(sink, "h");
                PutThousandths(sink, f * 3 / 4);
                PutLiteral(sink, "\" stroke-linecap=\"round\"");
                PutPaint(sink, nullptr, pass == 0 ? COLOUR_FREE : k.colour,
                         pass == 0 ? f * 36 / 100 : f / 5);
            }
            PutLiteral(sink, "<rect x=\"");
        } else {
            PutLiteral(sink, "<rect x=\"");
        }
        PutTextX(sink, layout, x);
        PutLiteral(sink, "\" y=\"");
        PutThousandths(sink, y);
        PutLiteral(sink, "\" width=\"");
        PutThousandths(sink, f);
        PutLiteral(sink, "\" height=\"");
        PutThousandths(sink, f);
        PutLiteral(sink, "\"");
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
        PutLiteral(sink, ">");
        PutString(sink, EscapeXml(Say(k.meaning)));
        PutLiteral(sink, "</text>\n");
    }
}

/* Put a row of length squares of one colour from cell x, y. */
static void PutCellRun(t_sink *sink, std::uint32_t x, std::uint32_t y, std::uint32_t length,
                       const char *colour)
{
    PutLiteral(sink, "<rect x=\"");
    PutDecimal(sink, x);
    PutLiteral(sink, "\" y=\"");
    PutDecimal(sink, y);
    PutLiteral(sink, "\" width=\"");
    PutDecimal(sink, length);
    PutLiteral(sink, "\" height=\"1\" fill=\"");
    PutColour(sink, colour);
    PutLiteral(sink, "\"/>\n");
}

/* Put width by height squares, colours[y * width + x], merged into runs of one colour a row. */
static void PutRows(t_sink *sink, const std::vector<const char *> &colours, std::uint32_t width,
                    std::uint32_t height)
{
    for (std::uint32_t y = 0; y < height; y++) {
        const char *const *row = colours.data() + std::size_t{y} * width;
        for (std::uint32_t x = 0, end = 0; x < width; x = end) {
            for (end = x + 1;
                 end < width && (row[end] == row[x] || std::strcmp(row[end], row[x]) == 0);)
                end++;
            PutCellRun(sink, x, y, end - x, row[x]);
        }
    }
}

/* Put the route's line through the centres of cells, its group's tag left open for what the
 * picture adds. */
static void PutRouteLine(t_sink *sink, const std::vector<t_pos> &cells)
{
    PutLiteral(sink, "<defs><polyline id=\"route\" points=\"");
    for (std::size_t j = 0; j < cells.size(); j++) {
        if (j > 0)
            PutLiteral(sink, " ");
        PutDecimal(sink, cells[j].x);
        PutLiteral(sink, ".5,");
        PutDecimal(sink, cells[j].y);
        PutLiteral(sink, ".5");
    }
    PutLiteral(sink,
               "\"/></defs>\n<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
}

/* End the route's line: drawn on a white halo, so that it shows on every colour. */
static void CloseRouteLine(t_sink *sink)
{
    PutLiteral(sink, "<use href=\"#route\" stroke=\"");
    PutColour(sink, COLOUR_FREE);
    PutLiteral(sink, "\" stroke-width=\"0.36\"/><use href=\"#route\" stroke=\"");
    PutColour(sink, COLOUR_ROUTE);
    PutLiteral(sink, "\" stroke-width=\"0.2\"/></g>\n");
}

/* ---- animations: frames shown at a pace, once or in a loop ---- */

/* The id of the loop's clock, which begins again each time it ends. */
#define LOOP_CLOCK "c"

/* Put when something begins at frame k, as an attribute; with a loop its end with the clock's
 * too, so that the next round begins from frame 0 again. */
static void PutBegin(t_sink *sink, const t_clock &clock, std::uint64_t k)
{
    PutLiteral(sink, " begin=\"");
    if (clock.loop)
        PutLiteral(sink, LOOP_CLOCK ".begin+");
    PutSeconds(sink, (k * clock.pace.num + clock.pace.den / 2) / clock.pace.den);
    if (clock.loop)
        PutLiteral(sink, "\" end=\"" LOOP_CLOCK ".end\"");
    else
        PutLiteral(sink, "\"");
}

/* Put a square for each cell that changes, grouped by cell, its colours by shade. A square is
 * a path: shorter than a rect. A <set> without a duration holds for good. */
static void PutChanges(t_sink *sink, const std::vector<t_change> &changes, const t_clock &clock)
{
    for (std::size_t i = 0; i < changes.size();) {
        const t_pos p = PosOf(changes[i].cell);
        PutLiteral(sink, "<path d=\"M");
        PutDecimal(sink, p.x);
        PutLiteral(sink, " ");
        PutDecimal(sink, p.y);
        PutLiteral(sink, "h1v1h-1z\">");
        const std::uint32_t cell = changes[i].cell;
        for (; i < changes.size() && changes[i].cell == cell; i++) {
            PutLiteral(sink, "<set attributeName=\"fill\" to=\"");
            PutColour(sink, SHADE_COLOURS[static_cast<unsigned char>(changes[i].shade)]);
            PutLiteral(sink, "\"");
            PutBegin(sink, clock, changes[i].pass);
            PutLiteral(sink, "/>");
        }
        PutLiteral(sink, "</path>\n");
    }
}

/* Put one square of colour moved to at[k] in frame k, 0 to the last. The values of a discrete
 * animation share its duration evenly, a frame each. */
static void PutMoving(t_sink *sink, const std::vector<t_pos> &at, const char *colour,
                      const t_clock &clock)
{
    if (at.empty())
        return;
    const std::size_t last = at.size() - 1;
    PutLiteral(sink, "<rect x=\"");
    PutDecimal(sink, at[0].x);
    PutLiteral(sink, "\" y=\"");
    PutDecimal(sink, at[0].y);
    PutLiteral(sink, "\" width=\"1\" height=\"1\" fill=\"");
    PutColour(sink, colour);
    PutLiteral(sink, "\">");
    for (int axis = 0; axis < 2 && last > 0; axis++) {
        if (axis == 0)
            PutLiteral(sink, "<animate attributeName=\"x\" values=\"");
        else
            PutLiteral(sink, "<animate attributeName=\"y\" values=\"");
        for (std::size_t k = 0; k <= last; k++) {
            if (k > 0)
                PutLiteral(sink, ";");
            PutDecimal(sink, axis == 0 ? at[k].x : at[k].y);
        }
        PutLiteral(sink, "\" dur=\"");
        PutExactSeconds(sink, (last + 1) * clock.pace.num, clock.pace.den);
        PutLiteral(sink, "\"");
        if (clock.loop)
            PutLiteral(sink, " begin=\"" LOOP_CLOCK ".begin\"");
        PutLiteral(sink, " calcMode=\"discrete\" fill=\"freeze\"/>");
    }
    PutLiteral(sink, "</rect>\n");
}

/* Put the loop's clock: a round is frames 0 to last and a pause of 2 s on the last. The clock
 * is a still animation that begins again each time it ends. */
static void PutLoopClock(t_sink *sink, std::size_t last, const t_clock &clock)
{
    PutLiteral(sink, "<rect width=\"0\" height=\"0\"><animate id=\"" LOOP_CLOCK
                     "\" attributeName=\"x\" values=\"0\" begin=\"0s;" LOOP_CLOCK ".end\" dur=\"");
    PutExactSeconds(sink, (last + 1) * clock.pace.num + LOOP_PAUSE_US * clock.pace.den,
                    clock.pace.den);
    PutLiteral(sink, "\"/></rect>\n");
}

/* Put a time of the counter, in tenths of a microsecond, from the loop's clock when it loops. */
static void PutCounterTime(t_sink *sink, const t_clock &clock, std::uint64_t tenths)
{
    if (clock.loop)
        PutLiteral(sink, LOOP_CLOCK ".begin+");
    PutExactSeconds(sink, tenths, 10);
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
 * their places. Put on line `line`: word, the frame, "из" last. */
static void PutCounter(t_sink *sink, const t_layout &layout, std::uint32_t line,
                       const std::string &word, std::size_t last, const t_clock &clock)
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
    PutLiteral(sink, "<g font-family=\"monospace\">\n");
    PutLineText(sink, layout, line, margin);
    PutLiteral(sink, ">");
    PutString(sink, word);
    PutLiteral(sink, "</text>\n");
    PutLineText(sink, layout, line, slot(places + 1));
    PutLiteral(sink, ">");
    PutString(sink, Fill(MSG_COUNTER_OF, {lastText}));
    PutLiteral(sink, "</text>\n");
    std::uint64_t unit = 1; /* frames a digit of this place stands for */
    for (std::size_t p = 0; p < places; p++, unit *= 10)
        for (std::uint64_t d = 0; d < 10; d++) {
            /* A place above the units shows its 0 from its second period on. */
            const bool late = p > 0 && d == 0;
            const std::uint64_t first = late ? 10 * unit : d * unit;
            if (first >= last)
                continue;
            PutLineText(sink, layout, line, slot(places - 1 - p));
            PutLiteral(sink,
                       " visibility=\"hidden\"><animate attributeName=\"visibility\" values=\"");
            if (d == 0)
                PutLiteral(sink, "visible;hidden");
            else if (d == 9)
                PutLiteral(sink, "hidden;visible");
            else
                PutLiteral(sink, "hidden;visible;hidden");
            PutLiteral(sink, "\" keyTimes=\"0");
            for (std::uint64_t k = d == 0 ? 1 : d; k <= d + 1 && k < 10; k++) {
                PutLiteral(sink, ";0.");
                PutDecimal(sink, k);
            }
            PutLiteral(sink, "\" calcMode=\"discrete\" dur=\"");
            PutExactSeconds(sink, ten * unit, 1);
            PutLiteral(sink, "\" repeatCount=\"indefinite\" begin=\"");
            PutCounterTime(sink, clock, late ? 10 * ten * unit : 0);
            PutLiteral(sink, "\" end=\"");
            PutCounterTime(sink, clock, last * ten);
            PutLiteral(sink, "\"/>");
            PutDecimal(sink, d);
            PutLiteral(sink, "</text>\n");
        }
    PutLiteral(
        sink, "<g visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\" begin=\"");
    PutCounterTime(sink, clock, last * ten);
    if (clock.loop)
        PutLiteral(sink, "\" end=\"" LOOP_CLOCK ".end");
    PutLiteral(sink, "\"/>\n");
    for (std::size_t j = 0; j < places; j++) {
        PutLineText(sink, layout, line, slot(j));
        PutLiteral(sink, ">");
        PutRaw(sink, lastText.data() + j, 1);
        PutLiteral(sink, "</text>\n");
    }
    PutLiteral(sink, "</g>\n</g>\n");
}

/* End the document and move the rest of its bytes to *out. */
static void CloseSvg(t_sink *sink)
{
    PutLiteral(sink, "</svg>\n");
    CloseSink(sink);
}

/* ---- the picture ---- */

/* Return the picture's lines of text as the layout cuts them: a caption into lines as wide as
 * the picture, every other kind a line. */
std::vector<t_laid_line> LayLines(const t_picture &picture, const t_layout &layout)
{
    std::vector<t_laid_line> laid;
    for (const t_line &line : picture.lines)
        if (line.kind == LINE_CAPTION)
            for (const std::string &text : WrapText(line.text, layout.chars))
                laid.push_back({LINE_CAPTION, text});
        else
            laid.push_back({line.kind, line.text});
    return laid;
}

/* Put the scale on line `line`: shades from near to far across the picture, a square of the
 * text's height each, their ends the colours at distance 0 and the farthest. */
static void PutScale(t_sink *sink, const t_layout &layout, std::uint32_t line)
{
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t across = std::uint64_t{layout.columns} * 1000 - 2 * margin;
    const std::uint64_t shades = std::max<std::uint64_t>(2, across / layout.font);
    const std::uint64_t top = LineTop(layout, line) + layout.font / 4;
    PutLiteral(sink, "<g shape-rendering=\"crispEdges\">\n");
    for (std::uint64_t i = 0; i < shades; i++) {
        const std::uint64_t x0 = margin + i * across / shades;
        const std::uint64_t x1 = margin + (i + 1) * across / shades;
        PutLiteral(sink, "<rect x=\"");
        PutTextX(sink, layout, x0);
        PutLiteral(sink, "\" y=\"");
        PutThousandths(sink, top);
        PutLiteral(sink, "\" width=\"");
        PutThousandths(sink, x1 - x0);
        PutLiteral(sink, "\" height=\"");
        PutThousandths(sink, layout.font);
        PutLiteral(sink, "\" fill=\"");
        PutString(sink, ScaleColour(static_cast<std::uint32_t>(i),
                                    static_cast<std::uint32_t>(shades) - 1));
        PutLiteral(sink, "\"/>\n");
    }
    PutLiteral(sink, "</g>\n");
}

/* Put the attribute and the <set> that keep what follows hidden until the animation's last
 * frame, then close the tag. */
static void PutShownLast(t_sink *sink, const t_animation &animation)
{
    PutLiteral(sink, " visibility=\"hidden\"><set attributeName=\"visibility\" to=\"visible\"");
    PutBegin(sink, animation.clock, animation.last);
    PutLiteral(sink, "/>");
}

/* Put the animation's changes and its moving cell, which the last frame hides when the picture
 * ends on the finished maze. */
static void PutAnimation(t_sink *sink, const t_animation &animation)
{
    if (animation.clock.loop)
        PutLoopClock(sink, animation.last, animation.clock);
    PutLiteral(sink, "<g shape-rendering=\"crispEdges\" fill=\"none\">\n");
    PutChanges(sink, animation.changes, animation.clock);
    if (animation.endsAtLast) {
        PutLiteral(sink, "<g><set attributeName=\"visibility\" to=\"hidden\"");
        PutBegin(sink, animation.clock, animation.last);
        PutLiteral(sink, "/>");
        PutMoving(sink, animation.at, COLOUR_CURRENT, animation.clock);
        PutLiteral(sink, "</g>\n");
    } else {
        PutMoving(sink, animation.at, COLOUR_CURRENT, animation.clock);
    }
    PutLiteral(sink, "</g>\n");
}

/* Put a frame inside the bad cell's edges, so that its own colour shows. */
static void PutBadFrame(t_sink *sink, t_pos bad)
{
    PutLiteral(sink, "<rect x=\"");
    PutDecimal(sink, bad.x);
    PutLiteral(sink, ".125\" y=\"");
    PutDecimal(sink, bad.y);
    PutLiteral(sink, ".125\" width=\"0.75\" height=\"0.75\" fill=\"none\" stroke=\"");
    PutColour(sink, COLOUR_BAD);
    PutLiteral(sink, "\" stroke-width=\"0.25\" shape-rendering=\"crispEdges\"/>\n");
}

/* Put the lines of text under the cells, then the legend. */
static void PutLines(t_sink *sink, const t_layout &layout, const t_picture &picture,
                     const std::vector<t_laid_line> &laid)
{
    const t_animation &animation = picture.animation;
    std::uint32_t line = 0;
    for (const t_laid_line &l : laid) {
        switch (l.kind) {
        case LINE_CAPTION:
            PutCaption(sink, layout, line, l.text);
            break;
        case LINE_LAST:
            PutLineText(sink, layout, line, layout.font / 2);
            PutShownLast(sink, animation);
            PutString(sink, EscapeXml(l.text));
            PutLiteral(sink, "</text>\n");
            break;
        case LINE_COUNTER:
            PutCounter(sink, layout, line, l.text, animation.last, animation.clock);
            break;
        case LINE_SCALE:
            PutScale(sink, layout, line);
            break;
        }
        line++;
    }
    PutLegend(sink, layout, line, picture.legend);
}

t_layout LayOut(const t_picture &picture, std::vector<t_laid_line> *laid)
{
    t_layout layout = MakeLayout(picture.width, picture.height, picture.pixels);
    FitEnds(&layout, picture);
    *laid = LayLines(picture, layout);
    layout.lines =
        static_cast<std::uint32_t>(laid->size()) + LegendLines(layout, picture.legend.size());
    return layout;
}

void PictureSize(const t_picture &picture, std::uint64_t *width, std::uint64_t *height)
{
    std::vector<t_laid_line> laid;
    const t_layout layout = LayOut(picture, &laid);
    *width = std::uint64_t{layout.columns} * layout.pixels;
    *height = (PictureHigh(layout) * layout.pixels + 999) / 1000;
}

std::uint32_t LargestCell(t_picture picture, std::uint64_t most)
{
    for (std::uint32_t cell = CELL_MOST; cell >= CELL_LEAST; cell--) {
        picture.pixels = cell;
        std::uint64_t width = 0, height = 0;
        PictureSize(picture, &width, &height);
        if (width <= most && height <= most)
            return cell;
    }
    return 0;
}

std::string WriteSvg(const t_picture &picture)
{
    std::vector<t_laid_line> laid;
    const t_layout layout = LayOut(picture, &laid);
    const t_animation &animation = picture.animation;
    std::vector<std::string> scale;
    const std::vector<const char *> colours = CellColours(picture, &scale);

    std::string s;
    /* More than it takes (pages never written cost nothing), so that the string never moves. */
    s.reserve(8192 + 100 * animation.changes.size() + 70 * picture.cells.size() +
              12 * animation.at.size() + 16 * picture.route.size());
    t_sink sink;
    OpenSvg(&sink, &s, layout, picture.title);
    PutRows(&sink, colours, picture.width, picture.height);
    PutLiteral(&sink, "</g>\n");
    if (picture.animated)
        PutAnimation(&sink, animation);
    if (picture.animated && animation.endsAtLast) {
        PutLiteral(&sink, "<g");
        PutShownLast(&sink, animation);
        PutLiteral(&sink, "\n");
        PutEnds(&sink, layout, picture);
        PutLiteral(&sink, "</g>\n");
    } else {
        PutEnds(&sink, layout, picture);
    }
    if (picture.route.size() > 1) {
        PutRouteLine(&sink, picture.route);
        if (picture.animated)
            PutShownLast(&sink, animation);
        else
            PutLiteral(&sink, ">");
        CloseRouteLine(&sink);
    }
    if (picture.hasBad)
        PutBadFrame(&sink, picture.bad);
    PutLines(&sink, layout, picture, laid);
    CloseSvg(&sink);
    return s;
}
