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

/* Return the rows of the canvas as PNG scanlines, each after its filter byte (none): palette
 * indices, or RGB when it has more than 256 colours. */
static std::string Scanlines(const t_canvas &canvas)
{
    const bool rgb = canvas.colours.size() > 256;
    const std::size_t stride = 1 + std::size_t{canvas.width} * (rgb ? 3 : 1);
    std::string raw(stride * canvas.height, '\0');
    for (std::uint32_t y = 0; y < canvas.height; y++) {
        char *row = &raw[std::size_t{y} * stride + 1];
        const std::uint16_t *at = canvas.at.data() + std::size_t{y} * canvas.width;
        for (std::uint32_t x = 0; x < canvas.width; x++)
            if (rgb) {
                const std::uint32_t c = canvas.colours[at[x]];
                *row++ = static_cast<char>(c >> 16);
                *row++ = static_cast<char>((c >> 8) & 0xFF);
                *row++ = static_cast<char>(c & 0xFF);
            } else {
                *row++ = static_cast<char>(at[x]);
            }
    }
    return raw;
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
    const std::string raw = Scanlines(canvas);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(&packed[0]), &size,
                  reinterpret_cast<const Bytef *>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return "";
    packed.resize(size);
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
