// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/blink_cadence.h"

namespace quadrix {
namespace {

constexpr std::int64_t kFramesPerSecond = 70;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kCursorFramesPerPhase = 8;
constexpr std::int64_t kBlinkFramesPerPhase = 16;

// Division rounded towards minus infinity, so that times before 0 continue
// the cadence backwards.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

std::int64_t PhaseAt(std::int64_t ms, std::int64_t framesPerPhase) {
  return FloorDiv(FloorDiv(ms * kFramesPerSecond, kMsPerSecond), framesPerPhase);
}

bool PhaseVisible(std::int64_t ms, std::int64_t framesPerPhase) { return PhaseAt(ms, framesPerPhase) % 2 == 0; }

// The next phase starts with its first frame, which starts at the first ms
// whose frame number reaches it: ceil(frame × 1000 / 70).
std::int64_t NextChange(std::int64_t ms, std::int64_t framesPerPhase) {
  const std::int64_t frame = (PhaseAt(ms, framesPerPhase) + 1) * framesPerPhase;
  return -FloorDiv(-frame * kMsPerSecond, kFramesPerSecond);
}

}  // namespace

bool CursorPhaseVisible(std::int64_t ms) { return PhaseVisible(ms, kCursorFramesPerPhase); }
bool BlinkPhaseVisible(std::int64_t ms) { return PhaseVisible(ms, kBlinkFramesPerPhase); }
std::int64_t NextCursorChange(std::int64_t ms) { return NextChange(ms, kCursorFramesPerPhase); }
std::int64_t NextBlinkChange(std::int64_t ms) { return NextChange(ms, kBlinkFramesPerPhase); }

}  // namespace quadrix
