#include "episodes/thalvor/boss/BossMovement.h"

namespace Thalvor::Boss {

void BossMovement::CountdownBegan() { gameHasBegun = true; }

}  // namespace Thalvor::Boss
