// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/path_names.h"

#include <windows.h>

namespace quadrix {
namespace {

// Converts paths between UTF-8 and UTF-16 and compares them as Windows does. Both comparisons
// widen their arguments, turn "/" into "\" and then ignore case, so the spelling of separators and
// letters does not matter. They look at the text alone, so callers pass paths that are already
// resolved.
std::wstring Widened(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call only counts, as the lengths differ: "nö" is 3 bytes but 2 units.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Compared as NTFS compares names: each UTF-16 unit upper-cased, no
// locale's rules.
bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(Widened(utf8)); }

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool SamePathName(std::string_view a, std::string_view b) {
  std::wstring x = Widened(a), y = Widened(b);
  for (std::wstring* s : {&x, &y}) {
    for (wchar_t& c : *s) {
      if (c == L'/') c = L'\\';
    }
  }
  return SameIgnoringCase(x, y);
}

bool PathInside(std::string_view path, std::string_view folder) {
  const std::wstring p = Widened(path), f = Widened(folder);
  if (f.empty() || p.size() <= f.size()) return false;
  // With folder "C:\out", "c:/OUT/x" has a separator at index 6 and goes on to the comparison,
  // while "C:\outer" has "e" there and is refused.
  if (!IsSeparator(f.back()) && !IsSeparator(p[f.size()])) return false;
  std::wstring head = p.substr(0, f.size()), base = f;
  for (std::wstring* s : {&head, &base}) {
    for (wchar_t& c : *s) {
      if (c == L'/') c = L'\\';
    }
  }
  return SameIgnoringCase(head, base);
}

}  // namespace quadrix
