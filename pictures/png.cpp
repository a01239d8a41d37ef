/* png.cpp -- the PNG writer: a picture (pictures.h) drawn pixel by pixel
 * (raster.h), an animation at its last frame, written as a PNG image of
 * our own chunks, its pixels deflated by zlib. An image of at most 256
 * colours is written with a palette, a larger one as RGB. */

#include "pictures.h"
#include "raster.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

/* ---- the file: a signature and chunks ---- */

/* Put n as four bytes, the highest first. */
static void PutWord(std::string *out, std::uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<char>((n >> shift) & 0xFF));
}

/* Put a chunk: its length, its type, its data and the CRC of its type and data. */
static void PutChunk(std::string *out, const char type[5], const std::string &data)
{
    PutWord(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = out->size();
    out->append(type, 4);
    out->append(data);
    const auto *bytes = reinterpret_cast<const Bytef *>(out->data() + from);
    PutWord(out, static_cast<std::uint32_t>(
                     crc32(crc32(0, Z_NULL, 0), bytes, static_cast<uInt>(data.size() + 4))));
}

/* Put row y of the canvas into *line as a PNG scanline, after its filter byte (none): palette
 * indices, or RGB. */
static void Scanline(const t_canvas &canvas, std::uint32_t y, bool rgb, std::string *line)
{
    line->assign(1 + std::size_t{canvas.width} * (rgb ? 3 : 1), '\0');
    char *p = &(*line)[1];
    const std::uint16_t *at = canvas.at.data() + std::size_t{y} * canvas.width;
    for (std::uint32_t x = 0; x < canvas.width; x++)
        if (rgb) {
            const std::uint32_t c = canvas.colours[at[x]];
            *p++ = static_cast<char>(c >> 16);
            *p++ = static_cast<char>((c >> 8) & 0xFF);
            *p++ = static_cast<char>(c & 0xFF);
        } else {
            *p++ = static_cast<char>(at[x]);
        }
}

/* Return the canvas's scanlines deflated as one zlib stream, a row at a time, so that a large
 * picture never holds its scanlines whole; false when zlib fails. */
static bool Deflate(const t_canvas &canvas, bool rgb, std::string *packed)
{
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    std::string line;
    char block[65536];
    bool ok = true;
    for (std::uint32_t y = 0; ok && y <= canvas.height; y++) {
        const bool last = y == canvas.height;
        if (!last)
            Scanline(canvas, y, rgb, &line);
        else
            line.clear();
        z.next_in = reinterpret_cast<Bytef *>(line.empty() ? block : &line[0]);
        z.avail_in = static_cast<uInt>(line.size());
        int status = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(block);
            z.avail_out = sizeof block;
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            ok = status != Z_STREAM_ERROR;
            packed->append(block, sizeof block - z.avail_out);
        } while (ok && (z.avail_out == 0 || (last && status != Z_STREAM_END)));
    }
    deflateEnd(&z);
    return ok;
}

/* Return the canvas as a PNG file: the signature, IHDR, PLTE (when it has a palette), IDAT of
 * the deflated scanlines, IEND; "" when zlib fails. */
static std::string EncodePng(const t_canvas &canvas)
{
    const bool rgb = canvas.colours.size() > 256;
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutWord(&header, canvas.width);
    PutWord(&header, canvas.height);
    header += '\x08';                 /* 8 bits a sample or an index */
    header += rgb ? '\x02' : '\x03';  /* RGB, or a palette's indices */
    header.append("\x00\x00\x00", 3); /* deflate, adaptive filters, no interlace */
    PutChunk(&out, "IHDR", header);
    if (!rgb) {
        std::string palette;
        for (const std::uint32_t c : canvas.colours) {
            palette += static_cast<char>(c >> 16);
            palette += static_cast<char>((c >> 8) & 0xFF);
            palette += static_cast<char>(c & 0xFF);
        }
        PutChunk(&out, "PLTE", palette);
    }
    std::string packed;
    if (!Deflate(canvas, rgb, &packed))
        return "";
    PutChunk(&out, "IDAT", packed);
    PutChunk(&out, "IEND", "");
    return out;
}

std::string WritePng(const t_picture &picture)
{
    std::vector<t_laid_line> laid;
    const t_layout layout = LayOut(picture, &laid);
    t_canvas canvas = MakeCanvas(layout);
    std::vector<std::string> scale;
    DrawCells(&canvas, layout, picture, LastColours(picture, &scale));
    DrawEnds(&canvas, layout, picture);
    DrawRouteAndBad(&canvas, layout, picture);
    DrawLines(&canvas, layout, picture, laid, picture.animated ? picture.animation.last : 0, false);
    return EncodePng(canvas);
}
