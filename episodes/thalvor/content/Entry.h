#pragma once
// The underwater episode's entry into the game: its hero, its level scene and what writes its story
// into a headless run's transcript. Until the episode has a player of its own, the autopilot waits
// through the level.
#include "common/content/ContentEntry.h"

namespace Thalvor::Content {

Common::Content::ContentEntry Entry();

}  // namespace Thalvor::Content
