#pragma once
// The arena's entry: the Orthelle hero's level, the autopilot's arena player and the match's story in
// the transcript.
#include "common/content/ContentEntry.h"

namespace Orthelle::Content {

Common::Content::ContentEntry Entry();

}  // namespace Orthelle::Content
