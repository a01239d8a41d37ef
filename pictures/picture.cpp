/* picture.cpp -- the picture as a value: the shades' colours, the ends'
 * marks a builder notes, the scale of distances, the writers' table and an
 * animation's pace. What a picture shows is decided here and by its
 * builder; how it is drawn, by a writer (svg.cpp). */

#include "pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/* ---- shades ---- */

const char *const SHADE_COLOURS[SHADES] = {
    COLOUR_WALL, COLOUR_FREE,    COLOUR_OTHER,  COLOUR_START, COLOUR_FINISH, COLOUR_TRAIL,
    COLOUR_DEAD, COLOUR_CURRENT, COLOUR_QUEUED, COLOUR_DONE,  COLOUR_STOP,   COLOUR_UNREACHED,
};

t_shade ShadeOfByte(char c)
{
    switch (c) {
    case CH_BLOCK:
        return SHADE_WALL;
    case CH_FREE:
        return SHADE_FREE;
    case CH_FINISH:
        return SHADE_FINISH;
    default:
        return SHADE_OTHER;
    }
}

t_picture MakePicture(std::uint32_t width, std::uint32_t height)
{
    t_picture picture;
    picture.width = width;
    picture.height = height;
    picture.cells.assign(std::size_t{width} * height, SHADE_FREE);
    return picture;
}

void MarkEnds(t_picture *picture, const t_grid &grid, t_pos start)
{
    picture->finishes.clear();
    for (std::uint32_t y = 0; y < picture->height; y++)
        for (std::uint32_t x = 0; x < picture->width; x++)
            if (grid[y][x] == CH_FINISH && !(x == start.x && y == start.y)) {
                t_pos p;
                p.x = x;
                p.y = y;
                picture->finishes.push_back(p);
            }
    picture->hasStart = start.x < picture->width && start.y < picture->height;
    picture->start = start;
}

bool isShadeUsed(const t_picture &picture, t_shade shade)
{
    for (const std::uint32_t cell : picture.cells)
        if (cell == static_cast<std::uint32_t>(shade))
            return true;
    return false;
}

/* ---- the scale of distances ---- */

/* The scale, near to far. */
static const char *const SCALE[3] = {COLOUR_NEAR, COLOUR_MIDDLE, COLOUR_FAR};

/* Return n / d rounded to the nearest whole number, d > 0. */
static int RoundedRatio(int n, int d)
{
    return n >= 0 ? (2 * n + d) / (2 * d) : -((2 * -n + d) / (2 * d));
}

/* Return the byte k (0 red, 1 green, 2 blue) of a colour "#rrggbb". */
static int ByteOf(const char *colour, int k)
{
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    return 16 * digit(colour[1 + 2 * k]) + digit(colour[2 + 2 * k]);
}

/* Whole numbers only, so that every platform draws the same bytes. */
std::string ScaleColour(std::uint32_t num, std::uint32_t den)
{
    if (den == 0)
        return ScaleColour(0, 1);
    const auto n = static_cast<int>(num);
    const auto d = static_cast<int>(den);
    const int band = 2 * n >= d ? 1 : 0; /* the half of the scale */
    const int along = 2 * n - band * d;  /* of d, along that half */
    static const char DIGITS[] = "0123456789abcdef";
    std::string c = "#";
    for (int k = 0; k < 3; k++) {
        const int from = ByteOf(SCALE[band], k);
        const int byte = from + RoundedRatio((ByteOf(SCALE[band + 1], k) - from) * along, d);
        c += DIGITS[byte / 16];
        c += DIGITS[byte % 16];
    }
    return c;
}

std::vector<const char *> CellColours(const t_picture &picture, std::vector<std::string> *scale)
{
    scale->clear();
    bool scaled = false;
    for (const std::uint32_t cell : picture.cells)
        scaled = scaled || cell >= SHADE_SCALE;
    if (scaled)
        for (std::uint32_t i = 0; i <= picture.scaleLast; i++)
            scale->push_back(ScaleColour(i, picture.scaleLast));
    std::vector<const char *> colours(picture.cells.size());
    for (std::size_t i = 0; i < colours.size(); i++) {
        const std::uint32_t cell = picture.cells[i];
        /* A step past the scale's last is its last. */
        colours[i] = cell < SHADE_SCALE
                         ? SHADE_COLOURS[cell]
                         : (*scale)[std::min(cell - SHADE_SCALE, picture.scaleLast)].c_str();
    }
    return colours;
}

/* ---- the writers ---- */

const t_writer *FindWriter(const char *name)
{
    for (const t_writer &writer : WRITERS)
        if (std::strcmp(writer.name, name) == 0)
            return &writer;
    return nullptr;
}

/* ---- the pace of an animation ---- */

constexpr std::uint64_t LONGEST_US = 200000; /* a frame's default time at most */
constexpr std::uint64_t WHOLE_US = 30000000; /* the whole animation's default at most */

t_pace FramePace(std::size_t last, std::uint64_t frameMs)
{
    const std::uint64_t frames = last + 1;
    t_pace pace;
    if (frameMs > 0) {
        pace.num = frameMs * 1000;
        pace.den = 1;
        return pace;
    }
    pace.num = LONGEST_US;
    pace.den = 1;
    if (frames * LONGEST_US > WHOLE_US) {
        pace.num = WHOLE_US;
        pace.den = frames;
    }
    return pace;
}
