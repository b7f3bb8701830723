// The vector tool's sub-tools: each a case of its own, chosen by its button
// in the vector tool window (whose other tool buttons a walk leaves alone).
#include "walk/WalkTools.h"

namespace walk {

void AddVectorTools(std::vector<TWalkTool>&) {}

} // namespace walk
