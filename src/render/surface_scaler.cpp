// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/surface_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quadrix {
namespace {

// The first window offset (from the picture's edge) whose pixel shows source
// index `index` or a later one, when `source` pixels fill `target`.
int FirstTargetOf(int index, int source, int target) {
  return static_cast<int>((static_cast<long long>(index) * target + source - 1) / source);
}

// One window pixel along one direction: the source pixel under its centre
// and the neighbour it blends with, weighted 0-256.
struct Tap {
  int near;
  int far;
  int farWeight;
  bool operator==(const Tap&) const = default;
};

// Sharp bilinear along one direction, for window offsets first .. first +
// count - 1 when `source` pixels fill `target`. Enlarging by the scale s is
// the same as enlarging by whole factors and then smoothly: inside a source
// pixel the colour is flat, and across each edge it blends over the width
// of one window pixel. At whole-number scales no window pixel straddles an
// edge and this is nearest-neighbour scaling.
std::vector<Tap> Taps(int first, int count, int source, int target) {
  const double scale = std::max(1.0, static_cast<double>(target) / source);
  const double flat = 0.5 - 0.5 / scale;  // half the flat part of a source pixel
  std::vector<Tap> taps(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double centre = (first + i + 0.5) * source / target;  // source pixel k spans [k, k + 1)
    const int near = std::clamp(static_cast<int>(centre), 0, source - 1);
    const double offset = centre - near - 0.5;
    const double blend = (offset - std::clamp(offset, -flat, flat)) * scale;  // -0.5 .. 0.5
    const int weight = static_cast<int>(std::lround(std::fabs(blend) * 256));
    const int far = std::clamp(blend < 0 ? near - 1 : near + 1, 0, source - 1);
    taps[static_cast<std::size_t>(i)] = weight == 0 ? Tap{near, near, 0} : Tap{near, far, weight};
  }
  return taps;
}

// a and b blended channel by channel, b weighted 0-256; two channels at a
// time in the gaps of one 32-bit word.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int bWeight) {
  if (bWeight == 0 || a == b) return a;
  const auto w = static_cast<std::uint32_t>(bWeight);
  const std::uint32_t evens = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const std::uint32_t odds = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return evens | odds;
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
  return {picture.x + x0, picture.y + y0, x1 - x0, y1 - y0};
}

PixelRect RegionToRedraw(PixelSize frame, PixelRect region) {
  const int left = std::max(0, region.x - 1);
  const int top = std::max(0, region.y - 1);
  const int right = std::min(frame.width, region.x + region.width + 1);
  const int bottom = std::min(frame.height, region.y + region.height + 1);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void ScaleRegion(const IndexedImage& frame, PixelRect picture, PixelRect region,
                 const std::array<std::uint32_t, 16>& palette, std::uint32_t* pixels, int pitch) {
  const PixelRect target =
      WindowRegion({frame.width, frame.height}, picture, RegionToRedraw({frame.width, frame.height}, region));
  if (target.width <= 0 || target.height <= 0) return;
  const std::vector<Tap> columns = Taps(target.x - picture.x, target.width, frame.width, picture.width);
  const std::vector<Tap> rows = Taps(target.y - picture.y, target.height, frame.height, picture.height);
  const auto colourAt = [&](const std::uint8_t* line, const Tap& column) {
    return Mix(palette[line[column.near] & 0x0F], palette[line[column.far] & 0x0F], column.farWeight);
  };
  const std::uint32_t* previousLine = nullptr;
  for (int j = 0; j < target.height; ++j) {
    const Tap& row = rows[static_cast<std::size_t>(j)];
    auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                 static_cast<std::ptrdiff_t>(target.y + j) * pitch) +
                target.x;
    if (j > 0 && row == rows[static_cast<std::size_t>(j) - 1]) {
      // The same source rows in the same blend: copy the window row just drawn.
      std::memcpy(out, previousLine, static_cast<std::size_t>(target.width) * sizeof(std::uint32_t));
    } else {
      const std::uint8_t* nearLine = frame.pixels.data() + static_cast<std::size_t>(row.near) * frame.width;
      const std::uint8_t* farLine = frame.pixels.data() + static_cast<std::size_t>(row.far) * frame.width;
      for (int i = 0; i < target.width; ++i) {
        const Tap& column = columns[static_cast<std::size_t>(i)];
        const std::uint32_t nearColour = colourAt(nearLine, column);
        out[i] = row.farWeight == 0 ? nearColour : Mix(nearColour, colourAt(farLine, column), row.farWeight);
      }
    }
    previousLine = out;
  }
}

}  // namespace quadrix
