#include "support/CheckoutDir.h"

// The only unit that is told the checkout's folder: every other one compiles
// alike in any clone, so a fresh clone's build comes from the compiler cache.
const char* CheckoutDir() { return DRAPESMITH_SOURCE_DIR; }
