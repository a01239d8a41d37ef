/* raster.h -- a picture drawn pixel by pixel, as the SVG lays it out: the
 * canvas the PNG and GIF writers encode (raster.cpp). No I/O. */

#ifndef RASTER_H
#define RASTER_H

#include "pictures.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/* A picture's pixels as they are painted: lengths in thousandths of a cell from its top-left
 * corner, pixels pixels a cell; the box painted since it was last cleared. */
struct t_canvas {
    std::uint32_t width = 0, height = 0; /* in pixels */
    std::uint32_t pixels = 1;            /* a cell's side */
    std::vector<std::uint16_t> at;       /* at[y * width + x]: an index into colours */
    std::vector<std::uint32_t> colours;  /* 0xRRGGBB, in the order first painted */
    std::map<std::uint32_t, std::uint16_t> index;
    std::int64_t dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0; /* pixels, ends excluded */
};

/* Return a canvas of the layout's size, all white. */
t_canvas MakeCanvas(const t_layout &layout);
/* Return the canvas's index of a colour "#rrggbb", adding it the first time. */
std::uint16_t IndexOf(t_canvas *canvas, const char *colour);
/* Return the colours of the picture's cells as its animation's last frame has them (its own
 * when still); a scale's colours are kept in *scale. */
std::vector<const char *> LastColours(const t_picture &picture, std::vector<std::string> *scale);
/* Paint the cell at p in colour. */
void FillCell(t_canvas *canvas, const t_layout &layout, t_pos p, const char *colour);
/* Paint every cell of the picture, colours[y * width + x]. */
void DrawCells(t_canvas *canvas, const t_layout &layout, const t_picture &picture,
               const std::vector<const char *> &colours);
/* Paint the marks of the picture's ends over its cells. */
void DrawEnds(t_canvas *canvas, const t_layout &layout, const t_picture &picture);
/* Paint the route's line and the bad cell's frame over the cells. */
void DrawRouteAndBad(t_canvas *canvas, const t_layout &layout, const t_picture &picture);
/* Paint the lines of text under the cells and the legend as frame shows them (a LINE_LAST
 * from the last frame on); with changing, only what changes from frame to frame. */
void DrawLines(t_canvas *canvas, const t_layout &layout, const t_picture &picture,
               const std::vector<t_laid_line> &laid, std::size_t frame, bool changing);
/* Draw text from x on the baseline y, in thousandths of a cell, in black. */
void DrawText(t_canvas *canvas, double x, double y, const std::string &text);

#endif
