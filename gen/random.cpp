/* random.cpp -- the generator's own random numbers: the seeding and the
 * shuffle; the draws (NextRandom, DrawBelow) are inline in gen.h, since the
 * walks draw at every step.
 *
 * A seed names the same maze on every platform only if every draw from it
 * is this code's: the standard library's distributions and std::shuffle
 * differ from one library to the next. The generator is xoshiro256**, its
 * four words filled by SplitMix64 from the 64-bit seed (as its authors
 * advise, so that no seed, 0 included, gives the all-zero state). A bounded
 * draw rejects the few values that would favour small numbers. */

#include "gen.h"

/* Return the next value of the SplitMix64 sequence at *x, advancing it. */
static std::uint64_t SplitMix(std::uint64_t *x)
{
    std::uint64_t z = (*x += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

void SeedRandom(t_random *random, std::uint64_t seed)
{
    for (std::uint64_t &word : random->s)
        word = SplitMix(&seed);
}

void ShuffleNumbers(t_random *random, std::vector<std::uint32_t> *numbers)
{
    std::vector<std::uint32_t> &v = *numbers;
    for (std::size_t i = v.size(); i > 1; i--) {
        const std::size_t j = DrawBelow(random, static_cast<std::uint32_t>(i));
        const std::uint32_t t = v[i - 1];
        v[i - 1] = v[j];
        v[j] = t;
    }
}
