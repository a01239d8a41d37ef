/* gif.cpp -- the GIF writer: an animated picture (pictures.h) as an
 * animated GIF of our own encoding, drawn pixel by pixel (raster.h).
 *
 * A browser shows a delay under 2 centiseconds as 10, so the animation's
 * passes are grouped into frames of at least 20 ms, each showing the state
 * after its last pass, their delays summed on the animation's own clock so
 * that the whole keeps its time; the last pass is held for 2 s more. The
 * first frame is the whole picture; each one after stores only the box of
 * pixels painted since, the pixels that did not change in it transparent,
 * over the frame before (disposal "leave"). The palette is the shade table
 * and the few colours of marks and text, one table for every frame; the
 * pixels are LZW-coded here. It loops for ever (NETSCAPE2.0). */

#include "pictures.h"
#include "raster.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

/* The palette's size: the picture's colours, and the last entry for "unchanged". */
constexpr std::uint32_t GIF_COLOURS = 64;
constexpr unsigned GIF_DEPTH = 6; /* bits an index */
constexpr std::uint16_t GIF_UNCHANGED = GIF_COLOURS - 1;
/* A frame's shortest delay, and how much longer the last pass is held, in centiseconds. */
constexpr std::uint64_t GIF_LEAST_CS = GIF_LEAST_MS / 10;
constexpr std::uint64_t GIF_HOLD_CS = GIF_HOLD_S * 100;

/* Put n as two bytes, the lowest first. */
static void PutShort(std::string *out, std::uint32_t n)
{
    out->push_back(static_cast<char>(n & 0xFF));
    out->push_back(static_cast<char>((n >> 8) & 0xFF));
}

/* ---- LZW: a frame's indices as codes of 3 to 12 bits, in blocks of at most 255 bytes ---- */

/* The codes as they are put: bits gather in a word and go out a byte at a time. */
struct t_codes {
    std::string bytes;
    std::uint32_t word = 0;
    unsigned bits = 0;
};

/* Put code, size bits wide, lowest bits first. */
static void PutCode(t_codes *c, std::uint32_t code, unsigned size)
{
    c->word |= code << c->bits;
    c->bits += size;
    while (c->bits >= 8) {
        c->bytes.push_back(static_cast<char>(c->word & 0xFF));
        c->word >>= 8;
        c->bits -= 8;
    }
}

/* The dictionary of strings seen: the code of string `prefix` followed by index k is
 * next[prefix * GIF_COLOURS + k], 0 when there is none (no string has code 0 but index 0,
 * which is never a prefix's follower's entry: codes of strings begin after the end code). */
struct t_dictionary {
    std::vector<std::uint16_t> next =
        std::vector<std::uint16_t>(std::size_t{4096} * GIF_COLOURS, 0);
    std::vector<std::uint32_t> used; /* the entries set, cleared at a clear code */
};

/* Put the LZW coding of n indices, the image data of a frame: its smallest code size, then
 * its codes in blocks. */
static void PutLzw(std::string *out, const std::vector<std::uint16_t> &indices, t_dictionary *dict)
{
    const std::uint32_t clear = 1u << GIF_DEPTH, end = clear + 1;
    t_codes c;
    unsigned size = GIF_DEPTH + 1;
    std::uint32_t next = end + 1;
    auto reset = [&]() {
        for (const std::uint32_t e : dict->used)
            dict->next[e] = 0;
        dict->used.clear();
        size = GIF_DEPTH + 1;
        next = end + 1;
    };
    PutCode(&c, clear, size);
    std::uint32_t prefix = indices.empty() ? 0 : indices[0];
    for (std::size_t i = 1; i < indices.size(); i++) {
        const std::uint32_t key = prefix * GIF_COLOURS + indices[i];
        if (dict->next[key] != 0) {
            prefix = dict->next[key];
            continue;
        }
        PutCode(&c, prefix, size);
        if (next < 4096) {
            /* The reader adds each string a code later: the codes widen as its table does. */
            if (next == (1u << size))
                size++;
            dict->next[key] = static_cast<std::uint16_t>(next);
            dict->used.push_back(key);
            next++;
        } else {
            PutCode(&c, clear, size);
            reset();
        }
        prefix = indices[i];
    }
    PutCode(&c, prefix, size);
    PutCode(&c, end, size);
    if (c.bits > 0)
        PutCode(&c, 0, 8 - c.bits);
    reset();
    out->push_back(static_cast<char>(GIF_DEPTH));
    for (std::size_t i = 0; i < c.bytes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, c.bytes.size() - i);
        out->push_back(static_cast<char>(n));
        out->append(c.bytes, i, n);
    }
    out->push_back('\0');
}

/* ---- frames ---- */

/* Put a frame: its delay in centiseconds, then the box x0..x1, y0..y1 of the canvas, each
 * pixel that prev has the same as unchanged (with prev null, the whole box as it is). */
static void PutFrame(std::string *out, const t_canvas &canvas,
                     const std::vector<std::uint16_t> *prev, std::uint32_t x0, std::uint32_t y0,
                     std::uint32_t x1, std::uint32_t y1, std::uint64_t delay, t_dictionary *dict)
{
    out->append("\x21\xF9\x04", 3);
    out->push_back(static_cast<char>(1 << 2 | (prev != nullptr ? 1 : 0))); /* leave it */
    PutShort(out, static_cast<std::uint32_t>(std::min<std::uint64_t>(delay, 0xFFFF)));
    out->push_back(static_cast<char>(GIF_UNCHANGED));
    out->push_back('\0');
    out->push_back('\x2C');
    PutShort(out, x0);
    PutShort(out, y0);
    PutShort(out, x1 - x0);
    PutShort(out, y1 - y0);
    out->push_back('\0');
    std::vector<std::uint16_t> indices;
    indices.reserve(std::size_t{x1 - x0} * (y1 - y0));
    for (std::uint32_t y = y0; y < y1; y++)
        for (std::uint32_t x = x0; x < x1; x++) {
            const std::size_t i = std::size_t{y} * canvas.width + x;
            indices.push_back(prev != nullptr && (*prev)[i] == canvas.at[i] ? GIF_UNCHANGED
                                                                            : canvas.at[i]);
        }
    PutLzw(out, indices, dict);
}

/* Return the centisecond, rounded, at which pass k begins. */
static std::uint64_t PassCs(const t_pace &pace, std::uint64_t k)
{
    return (k * pace.num + 5000 * pace.den) / (10000 * pace.den);
}

std::string WriteGif(const t_picture &picture)
{
    std::vector<t_laid_line> laid;
    const t_layout layout = LayOut(picture, &laid);
    t_canvas canvas = MakeCanvas(layout);
    /* The palette first, in the shades' order, so that every frame indexes one table. */
    for (const char *colour : SHADE_COLOURS)
        IndexOf(&canvas, colour);
    for (const char *colour : {COLOUR_ROUTE, COLOUR_BAD, "#000000"})
        IndexOf(&canvas, colour);
    const t_animation &animation = picture.animation;
    const std::size_t last = picture.animated ? animation.last : 0;
    const bool moving = picture.animated && animation.at.size() > last;
    std::vector<std::string> scale;
    std::vector<const char *> colours = CellColours(picture, &scale);

    /* Frame 0: the cells, the moving cell, the ends' marks unless they show last, the text. */
    auto cellAt = [&](t_pos p) { return std::size_t{p.y} * picture.width + p.x; };
    auto inside = [&](t_pos p) { return p.x < picture.width && p.y < picture.height; };
    DrawCells(&canvas, layout, picture, colours);
    if (moving && inside(animation.at[0]) && !(animation.endsAtLast && last == 0))
        FillCell(&canvas, layout, animation.at[0], COLOUR_CURRENT);
    const bool endsThroughout = !picture.animated || !animation.endsAtLast;
    if (endsThroughout || last == 0)
        DrawEnds(&canvas, layout, picture);
    if (last == 0)
        DrawRouteAndBad(&canvas, layout, picture);
    DrawLines(&canvas, layout, picture, laid, 0, false);
    if (canvas.colours.size() > GIF_UNCHANGED)
        return ""; /* more colours than a GIF of ours holds: a distance map */

    /* The changes by pass, each cell's in order. */
    std::vector<std::size_t> order(picture.animated ? animation.changes.size() : 0);
    for (std::size_t i = 0; i < order.size(); i++)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return animation.changes[a].pass < animation.changes[b].pass;
    });
    /* How far a large mark reaches past its cell, in cells: a cell changed within it has the
     * mark drawn again over it. */
    const t_large_mark m = LargeMark(layout);
    const std::int64_t reach = isLargeMarks(layout) ? (m.r + m.halo) / 1000 + 1 : 0;
    auto nearEnd = [&](t_pos p) {
        auto near = [&](t_pos e) {
            return std::llabs(std::int64_t{p.x} - e.x) <= reach &&
                   std::llabs(std::int64_t{p.y} - e.y) <= reach;
        };
        if (picture.hasStart && near(picture.start))
            return true;
        for (const t_pos &f : picture.finishes)
            if (near(f))
                return true;
        return false;
    };

    std::string body;
    t_dictionary dict;
    const t_pace &pace = animation.clock.pace;
    std::vector<std::uint16_t> prev;
    std::size_t shown = 0; /* the pass the canvas shows */
    std::size_t a = 0;     /* the first pass of the frame being made */
    std::size_t k = 0;     /* the next change in order */
    bool first = true;
    while (true) {
        /* This frame: passes a to b - 1, showing b - 1, at least 2 cs unless it is the last. */
        std::size_t b = a + 1;
        while (b <= last && PassCs(pace, b) - PassCs(pace, a) < GIF_LEAST_CS)
            b++;
        const std::size_t p = std::min(b, last + 1) - 1;
        const std::uint64_t delay = b > last ? PassCs(pace, last) - PassCs(pace, a) + GIF_HOLD_CS
                                             : PassCs(pace, b) - PassCs(pace, a);
        canvas.dirtyX0 = canvas.dirtyX1 = 0;
        bool marks = false;
        for (; k < order.size() && animation.changes[order[k]].pass <= p; k++) {
            const t_change &change = animation.changes[order[k]];
            const t_pos at = PosOf(change.cell);
            if (!inside(at))
                continue;
            colours[cellAt(at)] = SHADE_COLOURS[static_cast<unsigned char>(change.shade)];
            FillCell(&canvas, layout, at, colours[cellAt(at)]);
            marks = marks || nearEnd(at);
        }
        if (moving) {
            const t_pos was = animation.at[shown], now = animation.at[p];
            if (inside(was)) {
                FillCell(&canvas, layout, was, colours[cellAt(was)]);
                marks = marks || nearEnd(was);
            }
            if (inside(now) && !(animation.endsAtLast && p == last)) {
                FillCell(&canvas, layout, now, COLOUR_CURRENT);
                marks = marks || nearEnd(now);
            }
        }
        if ((endsThroughout && marks) || p == last)
            DrawEnds(&canvas, layout, picture);
        if (p == last)
            DrawRouteAndBad(&canvas, layout, picture);
        DrawLines(&canvas, layout, picture, laid, p, true);
        if (first) {
            PutFrame(&body, canvas, nullptr, 0, 0, canvas.width, canvas.height, delay, &dict);
            prev = canvas.at;
        } else {
            auto x0 = static_cast<std::uint32_t>(canvas.dirtyX0);
            auto y0 = static_cast<std::uint32_t>(canvas.dirtyY0);
            auto x1 = static_cast<std::uint32_t>(canvas.dirtyX1);
            auto y1 = static_cast<std::uint32_t>(canvas.dirtyY1);
            if (x0 >= x1 || y0 >= y1)
                x0 = y0 = 0, x1 = y1 = 1; /* nothing changed: one pixel, unchanged */
            PutFrame(&body, canvas, &prev, x0, y0, x1, y1, delay, &dict);
            for (std::uint32_t y = y0; y < y1; y++) {
                const std::size_t row = std::size_t{y} * canvas.width;
                for (std::uint32_t x = x0; x < x1; x++)
                    prev[row + x] = canvas.at[row + x];
            }
        }
        first = false;
        shown = p;
        if (b > last)
            break;
        a = b;
    }
    if (canvas.colours.size() > GIF_UNCHANGED)
        return "";

    std::string out("GIF89a");
    PutShort(&out, canvas.width);
    PutShort(&out, canvas.height);
    out.push_back(static_cast<char>(0x80 | 7 << 4 | (GIF_DEPTH - 1))); /* one table, 64 */
    out.push_back('\0');
    out.push_back('\0');
    for (std::size_t i = 0; i < GIF_COLOURS; i++) {
        const std::uint32_t c = i < canvas.colours.size() ? canvas.colours[i] : 0;
        out.push_back(static_cast<char>(c >> 16));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); /* loop for ever */
    out += body;
    out.push_back('\x3B');
    return out;
}
