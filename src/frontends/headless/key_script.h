#pragma once
// Key scripts: the keys a headless run types, written as text.
//
//   every character types its code page 437 code ("ä" is 132)
//   {Enter} {Esc} {Space} {Backspace} {Tab} {Ctrl-A}…{Ctrl-Z}
//   {F1}…{F12} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
//                                       (0 followed by the PC scan code)
//   {Code:N}  the raw code N, 0 to 255
//   {{        a literal "{"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quadrix {

struct KeyScriptError {
  std::size_t position = 0;  // 1-based character position in the script
  std::string message;
};

using KeyCodes = std::vector<std::uint8_t>;

std::variant<KeyCodes, KeyScriptError> ParseKeyScript(std::string_view utf8);

}  // namespace quadrix
