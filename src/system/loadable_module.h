// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code loaded while the program runs (the video encoder's module): opened by
// its full path only, its functions found by name.

#include <filesystem>
#include <string>

namespace quadrix {

// The module, or nullptr with the system's reason in `error`.
void* OpenModule(const std::filesystem::path& file, std::string& error);
// The address of the module's function `name`, or nullptr.
void* ModuleFunction(void* module, const char* name);
void CloseModule(void* module);

}  // namespace quadrix
