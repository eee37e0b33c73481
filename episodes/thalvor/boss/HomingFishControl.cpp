#include "episodes/thalvor/boss/HomingFishControl.h"

namespace Thalvor::Boss {

void HomingFishControl::Kill(bool) { ++kills; }

}  // namespace Thalvor::Boss
