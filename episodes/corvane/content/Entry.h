#pragma once
// The car episode's entry: the Corvane hero's level, the autopilot's driver and the race's story in the
// transcript.
#include "common/content/ContentEntry.h"

namespace Corvane::Content {

Common::Content::ContentEntry Entry();

}  // namespace Corvane::Content
