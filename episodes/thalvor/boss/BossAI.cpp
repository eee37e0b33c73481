#include "episodes/thalvor/boss/BossAI.h"

namespace Thalvor::Boss {

void BossAI::StartUpdateLoop() { ++updateLoopsStarted; }

}  // namespace Thalvor::Boss
