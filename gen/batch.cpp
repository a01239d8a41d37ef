/* batch.cpp -- a run of candidates split into chunks of consecutive seeds,
 * so that several threads can make and score them, and what of it is whole.
 *
 * Chunk c holds the candidates c * CHUNK to c * CHUNK + CHUNK - 1 of the
 * run, and is made in that order, so that what a stopped chunk has done is
 * always its first candidates. The run's result is that of its longest
 * prefix that is whole, which makes a run stopped part of the way the same
 * as a shorter run from the same first seed. */

#include "catalogue.h"
#include "gen.h"

#include "text.h"

#include <cmath>

/* Columns left after the progress line for the "^C" a terminal echoes on Ctrl-C, so that the
 * echo never wraps to a row the line's clearing would miss. */
constexpr std::size_t ECHO_ROOM = 2;

std::uint32_t CountChunks(std::uint64_t total)
{
    return static_cast<std::uint32_t>((total + CHUNK - 1) / CHUNK);
}

std::uint32_t ChunkSize(std::uint64_t total, std::uint32_t c)
{
    const std::uint64_t first = std::uint64_t{c} * CHUNK;
    if (first >= total)
        return 0;
    return total - first < CHUNK ? static_cast<std::uint32_t>(total - first) : CHUNK;
}

t_pick PickPrefix(const std::vector<t_pick> &picks, std::uint64_t total)
{
    t_pick prefix;
    for (std::uint32_t c = 0; c < picks.size(); c++) {
        MergePicks(&prefix, picks[c]);
        if (picks[c].done < ChunkSize(total, c))
            break; /* stopped part of the way: what follows is not a prefix */
    }
    return prefix;
}

/* Return seconds as "M:SS", or "H:MM:SS" from an hour on. */
static std::string Clock(double seconds)
{
    const auto s = static_cast<std::uint64_t>(std::llround(seconds < 0 ? 0 : seconds));
    auto two = [](std::uint64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (s >= 3600)
        return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    return std::to_string(s / 60) + ":" + two(s % 60);
}

std::string ProgressText(std::uint64_t done, std::uint64_t total, double seconds,
                         const t_pick *pick, std::size_t columns)
{
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const std::string left = rate > 0 ? Clock(static_cast<double>(total - done) / rate) : "?";
    enum { DONE, RATE, BEST, LEFT, PARTS };
    std::string parts[PARTS] = {
        Fill(MSG_PROGRESS_DONE, {std::to_string(done), std::to_string(total)}),
        Fill(MSG_PROGRESS_RATE, {std::to_string(std::llround(rate))}),
        pick == nullptr || pick->done == 0
            ? ""
            : Fill(MSG_PROGRESS_BEST, {std::to_string(pick->score), std::to_string(pick->seed)}),
        Fill(MSG_PROGRESS_LEFT, {left})};
    /* Too wide for the terminal: leave out the rate, then the best, then the time left. */
    for (const int out : {PARTS, RATE, BEST, LEFT, DONE}) {
        if (out != PARTS)
            parts[out].clear();
        std::string line;
        for (const std::string &part : parts)
            if (!part.empty())
                line += (line.empty() ? "" : Say(MSG_PROGRESS_AND)) + part;
        if (columns == 0 || CountChars(line) + ECHO_ROOM < columns)
            return line;
    }
    return "";
}
