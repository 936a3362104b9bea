// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/trace_file_name.h"

namespace quadrix {

void FormatTraceName(char* out, int number, const char* extension) {
  char digits[12];
  int length = 0;
  // Digits come out lowest first, and the loop goes on past zero until there are six: 42 gives 2,
  // 4, 0, 0, 0, 0, which the copy below turns round into 000042. Zero and negative numbers both
  // give 000000.
  for (unsigned value = number > 0 ? static_cast<unsigned>(number) : 0; value > 0 || length < kTraceNumberDigits;
       value /= 10) {
    digits[length++] = static_cast<char>('0' + value % 10);
  }
  std::size_t at = 0;
  while (length > 0) out[at++] = digits[--length];
  while (*extension && at + 1 < kTraceNameRoom) out[at++] = *extension++;
  out[at] = '\0';
}

std::string TraceName(int number, const char* extension) {
  char name[kTraceNameRoom];
  FormatTraceName(name, number, extension);
  return name;
}

bool IsTraceFileName(std::string_view entry) {
  std::size_t digits = 0;
  while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9') ++digits;
  const std::string_view extension = entry.substr(digits);
  // Six digits is a minimum, since numbers above 999999 make longer names. The rest must match
  // whole, so 000001.json.bak is refused.
  return digits >= static_cast<std::size_t>(kTraceNumberDigits) && (extension == kTraceJson || extension == kTracePng);
}

}  // namespace quadrix
