/* gen_testing.h -- what labirint-gen's unit tests share. */

#ifndef GEN_TESTING_H
#define GEN_TESTING_H

#include "gen.h"

/* The options of one maze; braid and ends as labirint-gen's defaults. */
inline t_options Options(std::size_t algorithm, std::uint32_t width, std::uint32_t height,
                         std::uint64_t seed, std::uint32_t braid = 0, t_ends ends = E_FAR)
{
    t_options o;
    o.algorithm = algorithm;
    o.width = width;
    o.height = height;
    o.seed = seed;
    o.braid = braid;
    o.ends = ends;
    return o;
}

#endif
