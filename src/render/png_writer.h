// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes indexed-colour PNG files: one palette entry per colour number, so
// a pixel's index is its colour number.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/indexed_image.h"
#include "render/palette.h"

namespace quadrix {

// The PNG file's bytes (nothing when the image's size and pixels disagree or
// memory runs out).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> EncodeIndexedPng(const IndexedImage& image,
                                                          const std::array<Rgb, 16>& palette);

}  // namespace quadrix
