#pragma once
#include "common/content/ContentEntry.h"

namespace Kestamir::Content {

// The flying episode's part of the game: the hero, the level scene and the autopilot's player of it and
// the flight's story in the transcript.
Common::Content::ContentEntry Entry();

}  // namespace Kestamir::Content
