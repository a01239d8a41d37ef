/* sink.h -- the bytes of a picture's document as a writer makes them: they
 * gather in a block on the stack and go to the string a block at a time, so
 * that a picture of a few MiB costs a few instructions a byte. For the
 * writers (svg.cpp) and their tests; no I/O. */

#ifndef SINK_H
#define SINK_H

#include "digits.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

/* A document as it is written: bytes gather in block and go to *out a block at a time. */
struct t_sink {
    std::string *out;
    char block[8192];
    char *p; /* the next byte of block */
};

/* Room for the longest piece put in one go (a literal, a number, a <set>). */
constexpr std::size_t SINK_PIECE = 256;

/* The sink's smallest steps are inline: an animated replay puts a few of them a byte. */

/* Begin a document in *out, after what it holds. */
inline void OpenSink(t_sink *sink, std::string *out)
{
    sink->out = out;
    sink->p = sink->block;
}
/* Move the block to *out when it has less than SINK_PIECE bytes left. */
inline void MakeRoom(t_sink *sink)
{
    if (static_cast<std::size_t>(sink->block + sizeof sink->block - sink->p) < SINK_PIECE) {
        sink->out->append(sink->block, static_cast<std::size_t>(sink->p - sink->block));
        sink->p = sink->block;
    }
}
/* Put a string literal. */
template <std::size_t N> void PutLiteral(t_sink *sink, const char (&text)[N])
{
    static_assert(N - 1 <= SINK_PIECE, "a literal longer than a piece");
    MakeRoom(sink);
    std::memcpy(sink->p, text, N - 1);
    sink->p += N - 1;
}
/* Put n in decimal. */
inline void PutDecimal(t_sink *sink, std::uint64_t n)
{
    MakeRoom(sink);
    sink->p = PutDigits(sink->p, n);
}
/* Put n bytes as they are, a piece at a time. */
inline void PutRaw(t_sink *sink, const char *bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += SINK_PIECE) {
        MakeRoom(sink);
        const std::size_t piece = n - i < SINK_PIECE ? n - i : SINK_PIECE;
        std::memcpy(sink->p, bytes + i, piece);
        sink->p += piece;
    }
}
/* Put a string as it is. */
inline void PutString(t_sink *sink, const std::string &text)
{
    PutRaw(sink, text.data(), text.size());
}
/* End the document: move the rest of its bytes to *out. */
inline void CloseSink(t_sink *sink)
{
    sink->out->append(sink->block, static_cast<std::size_t>(sink->p - sink->block));
    sink->p = sink->block;
}

#endif
