/* svg.cpp -- the one SVG writer of labirint-view's pictures: the route's,
 * the distance map and the animated replay.
 *
 * A picture is a grid of cells, one unit each in the viewBox, drawn at a
 * whole number of pixels a cell so that the largest maze fits a screen.
 * Its cells are squares merged into runs of one colour along each row.
 * Bytes gather in a block on the stack and go to the string a block at a
 * time, so that a picture of a few MiB costs a few instructions a byte. */

#include "view.h"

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

/* ---- the document ---- */

std::string EscapeXml(const std::string &text)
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

void OpenSvg(t_sink *sink, std::string *out, std::uint32_t width, std::uint32_t height,
             const std::string &title)
{
    sink->out = out;
    sink->p = sink->block;
    const std::uint32_t side = std::max(std::max(width, height), 1u);
    const std::uint32_t pixels =
        std::max(LEAST_PIXELS, std::min(MOST_PIXELS, SCREEN_PIXELS / side));
    Put(sink, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
    PutNumber(sink, std::uint64_t{width} * pixels);
    Put(sink, "\" height=\"");
    PutNumber(sink, std::uint64_t{height} * pixels);
    Put(sink, "\" viewBox=\"0 0 ");
    PutNumber(sink, width);
    Put(sink, " ");
    PutNumber(sink, height);
    Put(sink, "\">\n<title>");
    PutText(sink, EscapeXml(title));
    Put(sink, "</title>\n<g shape-rendering=\"crispEdges\">\n");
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

void PutPolyline(t_sink *sink, const std::vector<t_pos> &cells, const char *colour,
                 const char *strokeWidth)
{
    Put(sink, "<polyline points=\"");
    for (std::size_t j = 0; j < cells.size(); j++) {
        if (j > 0)
            Put(sink, " ");
        PutNumber(sink, cells[j].x);
        Put(sink, ".5,");
        PutNumber(sink, cells[j].y);
        Put(sink, ".5");
    }
    Put(sink, "\" fill=\"none\" stroke=\"");
    PutColour(sink, colour);
    Put(sink, "\" stroke-width=\"");
    PutBytes(sink, strokeWidth, std::strlen(strokeWidth));
    Put(sink, "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
}

void CloseSvg(t_sink *sink)
{
    Put(sink, "</svg>\n");
    sink->out->append(sink->block, static_cast<std::size_t>(sink->p - sink->block));
    sink->p = sink->block;
}
