// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the picture goes in the window, and how it is scaled.
//
// Both screen modes fill the same 4:3 area, as on a monitor: the 640×480
// graphics screen keeps its square pixels, the 720×400 text screen is
// stretched to 4:3. Pixels stay sharp: a picture that fits an integer number
// of times is scaled by that integer; otherwise it is first enlarged by whole
// factors with nearest-neighbour sampling and then smoothly brought to size,
// which keeps pixel edges to a one-pixel blend.

namespace quadrix {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The largest 4:3 rectangle centred in a drawable area of this size.
PixelRect PictureRect(int drawableWidth, int drawableHeight);

// The size a window starts at: twice the 640×480 screen when that fits the
// usable display area, else the largest 4:3 size that does (at least 640×480).
PixelSize StartWindowSize(int usableWidth, int usableHeight);

// Whole-number enlargement of a source picture before the final smooth
// scaling to `target`: the smallest factors that reach the target in each
// direction. {1, 1} when the target is not larger.
PixelSize PrescaleFactors(PixelSize source, PixelSize target);

// True when the target is an exact multiple of the source in both directions.
bool IntegerScaled(PixelSize source, PixelSize target);

}  // namespace quadrix
