// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's graphics screen scaled to the pixels a terminal shows: where the
// terminal is smaller than the PC's screen, and before chafa sees a picture,
// each target pixel gets the colour that covers most of its source block,
// any colour winning over black; so one-pixel lines and curves stay whole
// and keep their colour instead of fading into the background. Every
// picture holds the 16 PC colours and no others.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics_screen.h"

namespace quadrix {

using GraphicsPixels = std::array<std::uint8_t, GraphicsScreen::kWidth * GraphicsScreen::kHeight>;

// The colour numbers scaled to width × height pixels.
std::vector<std::uint8_t> ScaleColours(const GraphicsPixels& pixels, int width, int height);
// The same as packed RGB.
std::vector<std::uint8_t> ScalePicture(const GraphicsPixels& pixels, int width, int height);

}  // namespace quadrix
