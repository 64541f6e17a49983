#include "content/Content.h"

namespace grove::content {

void RegisterAll() {}

}  // namespace grove::content
