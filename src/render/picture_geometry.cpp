// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/picture_geometry.h"

#include <algorithm>

namespace quadrix {

// Fits a 4:3 picture into an area and chooses its scaling in integers alone. StartWindowSize
// relies on PictureRect when the preferred size does not fit; the other two functions just compare
// a source size with a target size.
PixelRect PictureRect(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  // Integer arithmetic: width × 3 against height × 4 decides the fitting side.
  int width = drawableWidth;
  int height = drawableWidth * 3 / 4;
  // At 1920×1080 the full width would need 1440 rows, so the height decides: 1440×1080 at x = 240.
  if (height > drawableHeight) {
    height = drawableHeight;
    width = drawableHeight * 4 / 3;
  }
  return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

PixelSize StartWindowSize(int usableWidth, int usableHeight) {
  constexpr PixelSize kPreferred{1280, 960};
  constexpr PixelSize kSmallest{640, 480};
  if (usableWidth <= 0 || usableHeight <= 0) return kPreferred;  // display unknown
  if (usableWidth >= kPreferred.width && usableHeight >= kPreferred.height) return kPreferred;
  const PixelRect fit = PictureRect(usableWidth, usableHeight);
  // An 800×400 area fits only 533×400, so the minimum wins and the result exceeds the area.
  return {std::max(fit.width, kSmallest.width), std::max(fit.height, kSmallest.height)};
}

PixelSize PrescaleFactors(PixelSize source, PixelSize target) {
  if (source.width <= 0 || source.height <= 0) return {1, 1};
  // Rounds up: 720×400 towards 1280×960 gives {2, 3}.
  const auto factor = [](int from, int to) { return std::max(1, (to + from - 1) / from); };
  return {factor(source.width, target.width), factor(source.height, target.height)};
}

bool IntegerScaled(PixelSize source, PixelSize target) {
  return source.width > 0 && source.height > 0 && target.width > 0 && target.height > 0 &&
         target.width % source.width == 0 && target.height % source.height == 0;
}

}  // namespace quadrix
