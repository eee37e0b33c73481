#pragma once
// The running episode's entry into the game: its hero, its level scene and the autopilot's player.
#include "common/content/ContentEntry.h"

namespace Zephran::Content {

Common::Content::ContentEntry Entry();

}  // namespace Zephran::Content
