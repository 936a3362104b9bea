#pragma once
// What the screen shows, as an indexed image: the graphics screen's 640×480
// colour numbers, or the text cells rendered in the console font.

#include <string>

#include "platform/pc.h"

namespace quadrix {

// Writes the PNG; returns an empty string on success, else the error.
std::string WriteScreenPng(const Pc& pc, const std::string& path);

}  // namespace quadrix
