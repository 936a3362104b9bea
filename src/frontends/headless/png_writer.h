#pragma once
// Writes indexed-colour PNG files: one palette entry per colour number, so a
// pixel's index is its colour number.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quadrix {

using Rgb = std::array<std::uint8_t, 3>;

// Returns an empty string on success, else what went wrong.
std::string WriteIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                            const std::array<Rgb, 16>& palette);

}  // namespace quadrix
