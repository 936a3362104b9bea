#include "topics/topics.h"

namespace quadrix {

// Not built yet: returns to the menu at once.
void AnimationModule(Program&) {}

}  // namespace quadrix
