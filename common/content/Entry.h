#pragma once
// The shared layer's entry: the first scene, the initial loading scene, the briefing every level is
// loaded behind and the scoring screen after it, with the autopilot's players for the two menus.
#include "common/content/ContentEntry.h"

namespace Common::Content {

ContentEntry Entry();

}  // namespace Common::Content
