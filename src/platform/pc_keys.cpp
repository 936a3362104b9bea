// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pc_keys.h"

namespace quadrix {

// Finds entries of the constant key table by exact, case-sensitive name or by key; returned
// pointers stay valid throughout the run.
const NamedPcKey* NamedKeyCalled(std::string_view name) {
  for (const NamedPcKey& named : kNamedPcKeys) {
    if (named.name == name) return &named;
  }
  return nullptr;
}

const NamedPcKey* NamedKeyOf(PcKey key) {
  for (const NamedPcKey& named : kNamedPcKeys) {
    // Both bytes must match: {0, 72} is Up, while {72, 0} finds nothing.
    if (named.key == key) return &named;
  }
  return nullptr;
}

}  // namespace quadrix
