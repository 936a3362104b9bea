#pragma once
// What the screen shows, as a PNG: the graphics screen's 640×480 colour
// numbers, or the text cells rendered in the console font with blinking cells
// in their visible phase.

#include <string>

#include "platform/pc.h"

namespace quadrix {

// Returns an empty string on success, else the error.
std::string WriteScreenPng(const Pc& pc, const std::string& path);

}  // namespace quadrix
