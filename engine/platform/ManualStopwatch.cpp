#include "engine/platform/ManualStopwatch.h"

namespace Engine {

// One atomic step, so every read from every thread sees its own instant and none is charged twice.
std::int64_t ManualStopwatch::ElapsedMilliseconds() const { return now.fetch_add(perRead); }

}  // namespace Engine
