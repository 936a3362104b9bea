// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/cached_drivers.h"

#include <cstdio>
#include <cstdlib>

#include "frontends/common/driver_directory.h"

namespace quadrix::fuzz {

// The first Instance call fills the map inside a function-local static; Load then answers from
// that map, which nothing changes after construction.
const CachedDrivers& CachedDrivers::Instance() {
  static const CachedDrivers drivers;
  return drivers;
}

CachedDrivers::CachedDrivers() {
  const DriverDirectory directory = DriverDirectory::Standard();
  for (std::string_view name : {kDriverFileName, kTriplexFileName}) {
    // A triplex font that fails to load just stays out of the map, so Load later returns nullopt
    // for it.
    if (auto bytes = directory.Load(name)) files_.emplace(name, std::move(*bytes));
  }
  if (!files_.contains(kDriverFileName)) {
    std::fprintf(stderr, "quadrix fuzz: DRV/%s not found (run from the build directory)\n",
                 std::string(kDriverFileName).c_str());
    std::exit(1);
  }
}

std::optional<std::vector<std::uint8_t>> CachedDrivers::Load(std::string_view fileName) const {
  const auto found = files_.find(fileName);
  if (found == files_.end()) return std::nullopt;
  // Copies the stored bytes, so a caller that changes its result leaves later runs unaffected.
  return found->second;
}

}  // namespace quadrix::fuzz
