// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen shows, as an indexed image: the graphics screen's 640×480
// colour numbers, or the text cells rendered in the console font with
// blinking cells in their visible phase.

#include <string>

#include "platform/pc.h"
#include "render/indexed_image.h"

namespace quadrix {

IndexedImage ScreenPicture(const Pc& pc);

// ScreenPicture as a PNG file's bytes; returns an empty string on success, else the error.
[[nodiscard]] std::string EncodeScreenPng(const Pc& pc, std::string& png);

}  // namespace quadrix
