// SPDX-License-Identifier: GPL-3.0-or-later
// A video module of another build: its entry names a build that is not the
// program's, and it has no encoder. The program must refuse it unopened.

#include "frontends/common/video_module.h"

extern "C" __attribute__((visibility("default"))) const quadrix::VideoModuleEntry* quadrix_video_module() {
  static constexpr quadrix::VideoModuleEntry kEntry{"2.9 0123456789ab another-build", nullptr};
  return &kEntry;
}
