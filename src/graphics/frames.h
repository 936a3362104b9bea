// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coordinate frames of the plots and the status strip under them.

#include <cstdint>
#include <string_view>

#include "graphics/graphics_state.h"

namespace quadrix {

void OpenGraphics(GraphicsState& p);
void DrawFunctionAxes(GraphicsState& p);
void DrawComplexAxes(GraphicsState& p);
void ClearStatusStrip(GraphicsState& p);
// Writes the prompt at (x, y) in the colour before every key read until
// SPACE comes, then closes the graphics screen in white and gives the PC the
// 200 ms its mode switch takes.
void CloseGraphicsAfterSpace(GraphicsState& p, int colour, std::int16_t x, std::int16_t y, std::string_view prompt);

}  // namespace quadrix
