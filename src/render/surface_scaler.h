// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the picture into 32-bit pixels in software, for windows on
// displays without a graphics card to do it and for the frames of a video,
// scaled as sharply as the graphics card path: whole-number enlargement, then a smooth last step ("sharp
// bilinear"), so that a window pixel blends two picture pixels only where
// their edge falls inside it and every stroke of a glyph keeps its width.
// Only the parts of the frame that changed are drawn, so that a blinking
// cursor costs a few hundred pixels, not the whole window.

#include <array>
#include <cstdint>
#include <vector>

#include "render/picture_geometry.h"
#include "render/indexed_image.h"

namespace quadrix {

// The regions where two frames of the same size differ: for each band of
// `bandHeight` rows that changed, the columns from its first to its last
// changed pixel. A frame of another size counts as changed everywhere.
std::vector<PixelRect> ChangedBands(const IndexedImage& before, const IndexedImage& after, int bandHeight);

// The part of the window that shows `region` of the frame when the whole
// frame fills `picture`.
PixelRect WindowRegion(PixelSize frame, PixelRect picture, PixelRect region);

// The frame pixels whose change reaches the window pixels of `region`: one
// more on each side, whose edges blend into them.
PixelRect RegionToRedraw(PixelSize frame, PixelRect region);

// Draws the window pixels of RegionToRedraw(region), the frame scaled to fill
// `picture`, into 32-bit pixels (`pitch` bytes a row) with 8-bit channels;
// colour numbers are looked up in `palette`.
void ScaleRegion(const IndexedImage& frame, PixelRect picture, PixelRect region,
                 const std::array<std::uint32_t, 16>& palette, std::uint32_t* pixels, int pitch);

}  // namespace quadrix
