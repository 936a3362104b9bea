#include "topics/topics.h"

namespace quadrix {

// Not built yet: returns to the menu at once.
void DifferentialModule(Program&) {}

}  // namespace quadrix
