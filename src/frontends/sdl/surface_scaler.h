#pragma once
// Drawing the picture into a window surface in software, for displays
// without a graphics card to do it: nearest-neighbour scaling of only the
// parts of the frame that changed, so that a blinking cursor costs a few
// hundred pixels, not the whole window.

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/sdl/picture_geometry.h"
#include "render/indexed_image.h"

namespace quadrix {

// The regions where two frames of the same size differ: for each band of
// `bandHeight` rows that changed, the columns from its first to its last
// changed pixel. A frame of another size counts as changed everywhere.
std::vector<PixelRect> ChangedBands(const IndexedImage& before, const IndexedImage& after, int bandHeight);

// The part of the window that shows `region` of the frame when the whole
// frame fills `picture`.
PixelRect WindowRegion(PixelSize frame, PixelRect picture, PixelRect region);

// Draws `region` of the frame, scaled to fill `picture`, into 32-bit pixels
// (`pitch` bytes a row); colour numbers are looked up in `palette`.
void ScaleRegion(const IndexedImage& frame, PixelRect picture, PixelRect region,
                 const std::array<std::uint32_t, 16>& palette, std::uint32_t* pixels, int pitch);

}  // namespace quadrix
