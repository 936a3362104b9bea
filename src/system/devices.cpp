// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/devices.h"

#include <array>
#include <cctype>
#include <string>

namespace quadrix {

bool IsWindowsDeviceName(std::string_view path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return true;
  const std::size_t separator = path.find_last_of("/\\:");
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // "nul.txt" and "nul .txt" are NUL too: Windows reads the base name up to
  // the first dot, without trailing spaces.
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string upper;
  for (const char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 6> kPlain = {"NUL", "CON", "PRN", "AUX", "CONIN$", "CONOUT$"};
  for (const std::string_view device : kPlain) {
    if (upper == device) return true;
  }
  // COM1…COM9, LPT1…LPT9 (COM0 and LPT0 are ordinary names).
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace quadrix
