// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of PC colour numbers as a sixel image with a fixed palette: one
// colour register per PC colour the picture uses, set to that colour's RGB,
// so that the terminal shows the 16 colours and nothing in between.

#include <cstdint>
#include <string>
#include <vector>

namespace quadrix {

// Appends the whole DCS sequence for width × height colour numbers (0-15),
// row by row. Every pixel is painted, black too, so that the image covers
// whatever was shown before it. Opaque, it says so (P2 = 0), for mlterm,
// which otherwise takes it for an update over what it shows.
void AppendSixel(const std::vector<std::uint8_t>& colours, int width, int height, std::string& out,
                 bool opaque = false);

// A part of a picture in its pixels, from left, top up to (not including)
// right, bottom.
struct PixelBounds {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelBounds&) const = default;
};

// The smallest rectangle that holds every pixel where the two pictures of
// the same size differ; empty when they are the same.
PixelBounds ChangedPixels(const std::vector<std::uint8_t>& colours, const std::vector<std::uint8_t>& before, int width);

// Appends a sixel image of the rectangle of colours (a picture width pixels
// wide) that paints only the pixels that differ from before: the others are
// left transparent, so the picture shown stays as it is there.
void AppendSixelChanges(const std::vector<std::uint8_t>& colours, const std::vector<std::uint8_t>& before, int width,
                        const PixelBounds& rect, std::string& out);

}  // namespace quadrix
