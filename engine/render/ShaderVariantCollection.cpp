#include "engine/render/ShaderVariantCollection.h"

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Per-world record of whole-build warm-ups, so one test's warm-up is not seen by the next.
class ShaderWarmRecord : public Subsystem {
public:
    explicit ShaderWarmRecord(World&) {}
    int warmAll = 0;
};

}  // namespace

void ShaderVariantCollection::Warm() {
    warmed = true;
    ++warmCount;
}

void ShaderVariantCollection::WarmAllShaders() {
    if (World* world = World::Current()) ++world->GetSubsystem<ShaderWarmRecord>().warmAll;
}

int ShaderVariantCollection::WarmAllShadersCount() {
    World* world = World::Current();
    return world ? world->GetSubsystem<ShaderWarmRecord>().warmAll : 0;
}

}  // namespace Engine
