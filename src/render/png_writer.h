#pragma once
// Encodes indexed-colour PNG images: one palette entry per colour number, so
// a pixel's index is its colour number.

#include <array>
#include <string>

#include "render/indexed_image.h"
#include "render/palette.h"

namespace quadrix {

// Puts the PNG file's bytes in `out`; returns an empty string on success,
// else what went wrong.
std::string EncodeIndexedPng(const IndexedImage& image, const std::array<Rgb, 16>& palette, std::string& out);

}  // namespace quadrix
