/*
 * Finds what changed between two frames and redraws just that in the scaled picture. ChangedBands
 * yields rectangles in frame pixels; ScaleRegion turns such a rectangle into window pixels through
 * WindowRegion, then looks up a source column and row for each of them. The two directions must
 * stay inverse: edges round up from frame to window, offsets round down from window to frame. No
 * state is kept between calls.
 */
#include "frontends/sdl/surface_scaler.h"

#include <algorithm>
#include <cstring>

namespace quadrix {
namespace {

// The first window offset (from the picture's edge) whose pixel shows source
// index `index` or a later one, when `source` pixels fill `target`.
int FirstTargetOf(int index, int source, int target) {
  // Rounds up, with the product in 64 bits. From 640 to 960 pixels, index 1 gives 1599 / 640 = 2:
  // offset 1 still shows source pixel 0.
  return static_cast<int>((static_cast<long long>(index) * target + source - 1) / source);
}

}  // namespace

std::vector<PixelRect> ChangedBands(const IndexedImage& before, const IndexedImage& after, int bandHeight) {
  if (before.width != after.width || before.height != after.height) return {{0, 0, after.width, after.height}};
  std::vector<PixelRect> bands;
  for (int top = 0; top < after.height; top += bandHeight) {
    const int bottom = std::min(after.height, top + bandHeight);
    int left = after.width, right = -1;
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
      const std::uint8_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
      // Past this check the row holds a difference, so the two scans below stop without a bounds
      // test.
      if (std::memcmp(a, b, static_cast<std::size_t>(after.width)) == 0) continue;
      int x = 0;
      while (a[x] == b[x]) ++x;
      left = std::min(left, x);
      x = after.width - 1;
      while (a[x] == b[x]) --x;
      right = std::max(right, x);
    }
    if (right >= 0) bands.push_back({left, top, right - left + 1, bottom - top});
  }
  return bands;
}

PixelRect WindowRegion(PixelSize frame, PixelRect picture, PixelRect region) {
  if (frame.width <= 0 || frame.height <= 0) return {};
  const int x0 = FirstTargetOf(region.x, frame.width, picture.width);
  const int x1 = FirstTargetOf(region.x + region.width, frame.width, picture.width);
  const int y0 = FirstTargetOf(region.y, frame.height, picture.height);
  const int y1 = FirstTargetOf(region.y + region.height, frame.height, picture.height);
  // A region's end is computed like its neighbour's start, so the two meet without gap or overlap.
  // When shrinking, a size can be 0.
  return {picture.x + x0, picture.y + y0, x1 - x0, y1 - y0};
}

void ScaleRegion(const IndexedImage& frame, PixelRect picture, PixelRect region,
                 const std::array<std::uint32_t, 16>& palette, std::uint32_t* pixels, int pitch) {
  const PixelRect target = WindowRegion({frame.width, frame.height}, picture, region);
  // Also keeps a picture size of 0 from reaching the divisions below.
  if (target.width <= 0 || target.height <= 0) return;
  // The source column of each window column of the region, worked out once.
  std::vector<int> sourceColumn(static_cast<std::size_t>(target.width));
  for (int i = 0; i < target.width; ++i) {
    // Counted from the picture's edge, not the region's, so a partial redraw picks the same source
    // pixels as a full one.
    const long long offset = target.x - picture.x + i;
    sourceColumn[static_cast<std::size_t>(i)] = static_cast<int>(offset * frame.width / picture.width);
  }
  int previousRow = -1;
  const std::uint32_t* previousLine = nullptr;
  for (int j = 0; j < target.height; ++j) {
    const long long offset = target.y - picture.y + j;
    const int sourceRow = static_cast<int>(offset * frame.height / picture.height);
    auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                 static_cast<std::ptrdiff_t>(target.y + j) * pitch) +
                target.x;
    // Source rows never decrease, so repeats are adjacent: at threefold height one row is looked
    // up and two are copied.
    if (sourceRow == previousRow) {
      // A repeated source row: copy the window row just drawn.
      std::memcpy(out, previousLine, static_cast<std::size_t>(target.width) * sizeof(std::uint32_t));
    } else {
      const std::uint8_t* in = frame.pixels.data() + static_cast<std::size_t>(sourceRow) * frame.width;
      for (int i = 0; i < target.width; ++i) out[i] = palette[in[sourceColumn[static_cast<std::size_t>(i)]] & 0x0F];
    }
    previousRow = sourceRow;
    previousLine = out;
  }
}

}  // namespace quadrix
