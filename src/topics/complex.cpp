#include "topics/topics.h"

namespace quadrix {

// Not built yet: returns to the menu at once.
void ComplexModule(Program&) {}

}  // namespace quadrix
