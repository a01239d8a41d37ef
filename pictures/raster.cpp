/* raster.cpp -- a picture (pictures.h) drawn pixel by pixel in the SVG's
 * layout, for the PNG and GIF writers.
 *
 * A cell is a whole number of pixels; the marks, the route's line, the
 * legend and the scale are painted where the SVG puts them, every pixel
 * whose centre lies inside a shape taking its colour (no smoothing, so
 * that a colour of the picture is a colour of the palette); text is drawn
 * in Terminus Font (font.h), 14 pixels high as the SVG's is. Every paint
 * widens the canvas's dirty box, so that an animation's frame stores only
 * what changed. */

#include "raster.h"

#include "catalogue.h"
#include "font.h"
#include "pictures.h"

#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

/* The text's colour: the SVG's default fill. */
static const char *const COLOUR_TEXT = "#000000";

/* ---- the canvas ---- */

/* Return n thousandths of a cell as a length: the SVG's lengths are whole thousandths. */
static double Milli(std::uint64_t n)
{
    return static_cast<double>(n);
}

/* Return a colour "#rrggbb" as 0xRRGGBB. */
static std::uint32_t RgbOf(const char *colour)
{
    std::uint32_t rgb = 0;
    for (int i = 1; i < 7; i++) {
        const char c = colour[i];
        rgb = rgb * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return rgb;
}

std::uint16_t IndexOf(t_canvas *canvas, const char *colour)
{
    const std::uint32_t rgb = RgbOf(colour);
    const auto found = canvas->index.find(rgb);
    if (found != canvas->index.end())
        return found->second;
    const auto i = static_cast<std::uint16_t>(canvas->colours.size());
    canvas->colours.push_back(rgb);
    canvas->index.emplace(rgb, i);
    return i;
}

/* Widen the canvas's dirty box by the pixels i0..i1, j0..j1 (ends excluded), when any. */
static void Widen(t_canvas *canvas, std::int64_t i0, std::int64_t j0, std::int64_t i1,
                  std::int64_t j1)
{
    if (i0 >= i1 || j0 >= j1)
        return;
    if (canvas->dirtyX0 >= canvas->dirtyX1) {
        canvas->dirtyX0 = i0, canvas->dirtyY0 = j0, canvas->dirtyX1 = i1, canvas->dirtyY1 = j1;
        return;
    }
    canvas->dirtyX0 = std::min(canvas->dirtyX0, i0);
    canvas->dirtyY0 = std::min(canvas->dirtyY0, j0);
    canvas->dirtyX1 = std::max(canvas->dirtyX1, i1);
    canvas->dirtyY1 = std::max(canvas->dirtyY1, j1);
}

/* Return the first pixel whose centre lies at or past t thousandths of a cell. */
static std::int64_t FirstPixel(const t_canvas &canvas, double t)
{
    return static_cast<std::int64_t>(std::ceil(t * canvas.pixels / 1000.0 - 0.5));
}

/* Paint colour on every pixel in x0..x1, y0..y1 (thousandths) whose centre is inside(x, y). */
template <typename F>
static void Paint(t_canvas *canvas, double x0, double y0, double x1, double y1, const char *colour,
                  F inside)
{
    const std::uint16_t c = IndexOf(canvas, colour);
    const std::int64_t i0 = std::max<std::int64_t>(0, FirstPixel(*canvas, x0));
    const std::int64_t i1 = std::min<std::int64_t>(canvas->width, FirstPixel(*canvas, x1));
    const std::int64_t j0 = std::max<std::int64_t>(0, FirstPixel(*canvas, y0));
    const std::int64_t j1 = std::min<std::int64_t>(canvas->height, FirstPixel(*canvas, y1));
    const double unit = 1000.0 / canvas->pixels;
    Widen(canvas, i0, j0, i1, j1);
    for (std::int64_t j = j0; j < j1; j++)
        for (std::int64_t i = i0; i < i1; i++)
            if (inside((static_cast<double>(i) + 0.5) * unit,
                       (static_cast<double>(j) + 0.5) * unit))
                canvas->at[static_cast<std::size_t>(j) * canvas->width +
                           static_cast<std::size_t>(i)] = c;
}

/* Paint a rectangle x0..x1, y0..y1 in thousandths. */
static void FillRect(t_canvas *canvas, double x0, double y0, double x1, double y1,
                     const char *colour)
{
    Paint(canvas, x0, y0, x1, y1, colour, [](double, double) { return true; });
}

/* Paint the outline of a rectangle, a stroke of width w on its edges. */
static void StrokeRect(t_canvas *canvas, double x0, double y0, double x1, double y1, double w,
                       const char *colour)
{
    const double h = w / 2;
    Paint(canvas, x0 - h, y0 - h, x1 + h, y1 + h, colour, [&](double x, double y) {
        return !(x > x0 + h && x < x1 - h && y > y0 + h && y < y1 - h);
    });
}

/* Return the distance from x, y to the segment ax, ay to bx, by. */
static double SegmentDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0;
    t = std::max(0.0, std::min(1.0, t));
    const double ex = x - (ax + t * dx), ey = y - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

/* Paint a line of width w from a to b, its ends and joins round. */
static void StrokeSegment(t_canvas *canvas, double ax, double ay, double bx, double by, double w,
                          const char *colour)
{
    const double h = w / 2;
    Paint(canvas, std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h,
          std::max(ay, by) + h, colour,
          [&](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) <= h; });
}

/* Paint a ring round cx, cy of radius r, its stroke w wide. */
static void StrokeCircle(t_canvas *canvas, double cx, double cy, double r, double w,
                         const char *colour)
{
    const double h = w / 2;
    Paint(canvas, cx - r - h, cy - r - h, cx + r + h, cy + r + h, colour,
          [&](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - r) <= h; });
}

/* The corners of the triangle pointing right round cx, cy of radius r, as the SVG's. */
struct t_triangle {
    double x[3], y[3];
};

static t_triangle Triangle(double cx, double cy, double r)
{
    return {{cx - r * 3 / 4, cx + r, cx - r * 3 / 4}, {cy - r, cy, cy + r}};
}

/* Paint the triangle filled. */
static void FillTriangle(t_canvas *canvas, const t_triangle &t, const char *colour)
{
    Paint(canvas, t.x[0], t.y[0], t.x[1], t.y[2], colour, [&](double x, double y) {
        /* Right of the left edge, and inside both slanted edges. */
        const double slope = (t.y[1] - t.y[0]) / (t.x[1] - t.x[0]);
        return x >= t.x[0] && std::fabs(y - t.y[1]) <= (t.x[1] - x) * slope;
    });
}

/* Paint the triangle's outline, w wide, its joins round. */
static void StrokeTriangle(t_canvas *canvas, const t_triangle &t, double w, const char *colour)
{
    for (int k = 0; k < 3; k++)
        StrokeSegment(canvas, t.x[k], t.y[k], t.x[(k + 1) % 3], t.y[(k + 1) % 3], w, colour);
}

/* ---- text ---- */

/* Return the glyph of a code point, or that of "�" when the font has none. */
static const t_glyph &GlyphOf(std::uint32_t code)
{
    const t_glyph *end = GLYPHS + sizeof GLYPHS / sizeof GLYPHS[0];
    const t_glyph *g = std::lower_bound(
        GLYPHS, end, code, [](const t_glyph &a, std::uint32_t c) { return a.code < c; });
    if (g != end && g->code == code)
        return *g;
    return code == 0xFFFD ? GLYPHS[0] : GlyphOf(0xFFFD);
}

/* Return the code point of the UTF-8 character of n bytes at text[i]; 0xFFFD for a byte
 * outside valid UTF-8 (n 0). */
static std::uint32_t CodeAt(const std::string &text, std::size_t i, std::size_t n)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    switch (n) {
    case 1:
        return b(0);
    case 2:
        return (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
    case 3:
        return (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    case 4:
        return (b(0) & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
    default:
        return 0xFFFD;
    }
}

void DrawText(t_canvas *canvas, double x, double y, const std::string &text)
{
    const std::uint16_t c = IndexOf(canvas, COLOUR_TEXT);
    std::int64_t left = std::llround(x * canvas->pixels / 1000.0);
    const std::int64_t top = std::llround(y * canvas->pixels / 1000.0) - FONT_ASCENT;
    Widen(canvas, std::max<std::int64_t>(0, left), std::max<std::int64_t>(0, top),
          std::min<std::int64_t>(canvas->width,
                                 left + FONT_WIDTH * static_cast<std::int64_t>(CountChars(text))),
          std::min<std::int64_t>(canvas->height, top + FONT_HEIGHT));
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Length(text, i);
        const std::uint32_t code = CodeAt(text, i, n);
        i += n == 0 ? 1 : n;
        const bool control = code < 0x20 || code == 0x7F;
        const t_glyph &g = GlyphOf(control ? 0xFFFD : code);
        for (int row = 0; row < FONT_HEIGHT; row++)
            for (int col = 0; col < FONT_WIDTH; col++) {
                const std::int64_t px = left + col, py = top + row;
                if ((g.rows[row] & (0x80 >> col)) != 0 && px >= 0 && py >= 0 &&
                    px < canvas->width && py < canvas->height)
                    canvas->at[static_cast<std::size_t>(py) * canvas->width +
                               static_cast<std::size_t>(px)] = c;
            }
        left += FONT_WIDTH;
    }
}

/* ---- the picture's parts, where the SVG puts them ---- */

/* Paint the mark of the start (triangle) or a finish (ring) round cx, cy, in thousandths: white
 * inside a cell of side `side`; when large is given, an outline of the end's colour on a white
 * halo, larger than the cell. */
static void DrawMark(t_canvas *canvas, bool start, double cx, double cy, double side,
                     const t_large_mark *large)
{
    if (large == nullptr) {
        if (start)
            FillTriangle(canvas, Triangle(cx, cy, side * 3 / 10), COLOUR_FREE);
        else
            StrokeCircle(canvas, cx, cy, side / 4, side / 10, COLOUR_FREE);
        return;
    }
    const char *colour = start ? COLOUR_START : COLOUR_FINISH;
    for (int pass = 0; pass < 2; pass++) {
        const char *paint = pass == 0 ? COLOUR_FREE : colour;
        const double w = static_cast<double>(pass == 0 ? large->halo : large->line);
        const double r = static_cast<double>(large->r);
        if (start)
            StrokeTriangle(canvas, Triangle(cx, cy, r), w, paint);
        else
            StrokeCircle(canvas, cx, cy, r, w, paint);
    }
}

void FillCell(t_canvas *canvas, const t_layout &layout, t_pos p, const char *colour)
{
    const double x = (layout.left + p.x) * 1000.0, y = (layout.top + p.y) * 1000.0;
    FillRect(canvas, x, y, x + 1000, y + 1000, colour);
}

void DrawCells(t_canvas *canvas, const t_layout &layout, const t_picture &picture,
               const std::vector<const char *> &colours)
{
    for (std::uint32_t y = 0; y < picture.height; y++)
        for (std::uint32_t x = 0; x < picture.width; x++) {
            t_pos p;
            p.x = x;
            p.y = y;
            FillCell(canvas, layout, p, colours[std::size_t{y} * picture.width + x]);
        }
}

void DrawEnds(t_canvas *canvas, const t_layout &layout, const t_picture &picture)
{
    const double left = layout.left * 1000.0, top = layout.top * 1000.0;
    const t_large_mark m = LargeMark(layout);
    const t_large_mark *large = isLargeMarks(layout) ? &m : nullptr;
    auto mark = [&](bool start, t_pos p) {
        DrawMark(canvas, start, left + p.x * 1000.0 + 500, top + p.y * 1000.0 + 500, 1000, large);
    };
    for (const t_pos &p : picture.finishes)
        mark(false, p);
    if (picture.hasStart)
        mark(true, picture.start);
}

void DrawRouteAndBad(t_canvas *canvas, const t_layout &layout, const t_picture &picture)
{
    const double left = layout.left * 1000.0, top = layout.top * 1000.0;
    const std::vector<t_pos> &route = picture.route;
    for (int pass = 0; pass < 2 && route.size() > 1; pass++)
        for (std::size_t j = 1; j < route.size(); j++)
            StrokeSegment(canvas, left + route[j - 1].x * 1000.0 + 500,
                          top + route[j - 1].y * 1000.0 + 500, left + route[j].x * 1000.0 + 500,
                          top + route[j].y * 1000.0 + 500, pass == 0 ? 360 : 200,
                          pass == 0 ? COLOUR_FREE : COLOUR_ROUTE);
    if (picture.hasBad) {
        const double x0 = left + picture.bad.x * 1000.0, y0 = top + picture.bad.y * 1000.0;
        Paint(canvas, x0, y0, x0 + 1000, y0 + 1000, COLOUR_BAD, [&](double x, double y) {
            return !(x > x0 + 250 && x < x0 + 750 && y > y0 + 250 && y < y0 + 750);
        });
    }
}

/* Paint the legend's entries from line `line` on, perLine a line. */
static void DrawLegend(t_canvas *canvas, const t_layout &layout, std::uint32_t line,
                       const std::vector<t_meaning> &legend)
{
    const double top = layout.top * 1000.0;
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t entry =
        (std::uint64_t{layout.columns} * 1000 - 2 * margin) / layout.perLine;
    const std::uint64_t f = layout.font;
    const double fd = static_cast<double>(f);
    for (std::size_t i = 0; i < legend.size(); i++) {
        const t_meaning meaning = legend[i];
        const t_swatch swatch = MeaningSwatch(meaning);
        const char *colour = MeaningColour(meaning);
        const auto row = line + static_cast<std::uint32_t>(i / layout.perLine);
        const auto x = static_cast<double>(margin + (i % layout.perLine) * entry);
        const double y = top + Milli(Baseline(layout, row) - f * 17 / 20);
        const double thin = Milli(f / 14);
        if (swatch == SWATCH_LINE)
            for (int pass = 0; pass < 2; pass++)
                StrokeSegment(canvas, x + Milli(f / 8), y + Milli(f / 2),
                              x + Milli(f / 8 + f * 3 / 4), y + Milli(f / 2),
                              Milli(pass == 0 ? f * 36 / 100 : f / 5),
                              pass == 0 ? COLOUR_FREE : colour);
        if (swatch == SWATCH_FRAME) {
            StrokeRect(canvas, x, y, x + fd, y + fd, Milli(f / 5), colour);
        } else {
            if (swatch != SWATCH_LINE)
                FillRect(canvas, x, y, x + fd, y + fd, colour);
            StrokeRect(canvas, x, y, x + fd, y + fd, thin, COLOUR_WALL);
        }
        if (swatch == SWATCH_START || swatch == SWATCH_FINISH)
            DrawMark(canvas, swatch == SWATCH_START, x + Milli(f / 2), y + Milli(f / 2), fd,
                     nullptr);
        DrawText(canvas, x + Milli(f * 14 / 10), top + static_cast<double>(Baseline(layout, row)),
                 MeaningWords(meaning));
    }
}

/* Paint the scale on line `line`: shades from near to far across the picture. */
static void DrawScale(t_canvas *canvas, const t_layout &layout, std::uint32_t line)
{
    const std::uint64_t margin = layout.font / 2;
    const std::uint64_t across = std::uint64_t{layout.columns} * 1000 - 2 * margin;
    const std::uint64_t shades = std::max<std::uint64_t>(2, across / layout.font);
    const double top = layout.top * 1000.0 + Milli(LineTop(layout, line) + layout.font / 4);
    for (std::uint64_t i = 0; i < shades; i++) {
        const std::uint64_t x0 = margin + i * across / shades;
        const std::uint64_t x1 = margin + (i + 1) * across / shades;
        const std::string colour =
            ScaleColour(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(shades) - 1);
        FillRect(canvas, static_cast<double>(x0), top, static_cast<double>(x1), top + layout.font,
                 colour.c_str());
    }
}

/* Paint the counter on its line at frame: the word, the frame's number in the places of the
 * last's (right-aligned, as the SVG's digits), "из" the last, in the places of the SVG's
 * monospace characters; what stood in the number's places is cleared first. The word and
 * "из" only when whole. */
static void DrawCounter(t_canvas *canvas, const t_layout &layout, std::uint32_t line,
                        const std::string &word, std::size_t frame, std::size_t last, bool whole)
{
    const double top = layout.top * 1000.0;
    const double base = top + static_cast<double>(Baseline(layout, line));
    const auto margin = Milli(layout.font / 2);
    const std::string lastText = std::to_string(last);
    const std::string number = std::to_string(frame);
    const double advance = layout.font * 0.6;
    const double slot = margin + static_cast<double>(CountChars(word) + 1) * advance;
    const double lineTop = top + static_cast<double>(LineTop(layout, line));
    FillRect(canvas, slot, lineTop, slot + static_cast<double>(lastText.size() + 1) * advance,
             lineTop + static_cast<double>(LineHeight(layout)), COLOUR_FREE);
    if (whole) /* the word and "из" stand still from frame to frame */
        DrawText(canvas, margin, base, word);
    for (std::size_t j = 0; j < number.size(); j++)
        DrawText(canvas, slot + static_cast<double>(lastText.size() - number.size() + j) * advance,
                 base, number.substr(j, 1));
    if (whole)
        DrawText(canvas, slot + static_cast<double>(lastText.size() + 1) * advance, base,
                 Fill(MSG_COUNTER_OF, {lastText}));
}

void DrawLines(t_canvas *canvas, const t_layout &layout, const t_picture &picture,
               const std::vector<t_laid_line> &laid, std::size_t frame, bool changing)
{
    const double top = layout.top * 1000.0;
    const auto margin = Milli(layout.font / 2);
    const std::size_t last = picture.animated ? picture.animation.last : 0;
    std::uint32_t line = 0;
    for (const t_laid_line &l : laid) {
        const double base = top + static_cast<double>(Baseline(layout, line));
        /* A LINE_LAST shows from the last frame on; the other lines stand still, drawn once. */
        const bool shown = l.kind == LINE_LAST ? frame == last : !changing;
        if (l.kind == LINE_COUNTER)
            DrawCounter(canvas, layout, line, l.text, frame, last, !changing);
        else if (shown && l.kind == LINE_SCALE)
            DrawScale(canvas, layout, line);
        else if (shown)
            DrawText(canvas, margin, base, l.text);
        line++;
    }
    if (!changing)
        DrawLegend(canvas, layout, line, picture.legend);
}

t_canvas MakeCanvas(const t_layout &layout)
{
    t_canvas canvas;
    canvas.pixels = layout.pixels;
    canvas.width = layout.columns * layout.pixels;
    canvas.height = static_cast<std::uint32_t>((PictureHigh(layout) * layout.pixels + 999) / 1000);
    canvas.at.assign(std::size_t{canvas.width} * canvas.height, IndexOf(&canvas, COLOUR_FREE));
    return canvas;
}

std::vector<const char *> LastColours(const t_picture &picture, std::vector<std::string> *scale)
{
    std::vector<const char *> colours = CellColours(picture, scale);
    if (!picture.animated)
        return colours;
    const t_animation &animation = picture.animation;
    for (const t_change &change : animation.changes) {
        const t_pos p = PosOf(change.cell); /* a cell of the grid, as the SVG's */
        if (p.x < picture.width && p.y < picture.height)
            colours[std::size_t{p.y} * picture.width + p.x] =
                SHADE_COLOURS[static_cast<unsigned char>(change.shade)];
    }
    if (!animation.endsAtLast && animation.last < animation.at.size()) {
        const t_pos p = animation.at[animation.last];
        if (p.x < picture.width && p.y < picture.height)
            colours[std::size_t{p.y} * picture.width + p.x] = COLOUR_CURRENT;
    }
    return colours;
}
