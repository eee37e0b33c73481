#include "episodes/thalvor/boss/BossAttack.h"

namespace Thalvor::Boss {

void BossAttack::spawnFish(int) {}

}  // namespace Thalvor::Boss
