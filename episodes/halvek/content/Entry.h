#pragma once
// The turret episode's entry: the Halvek hero's level and the episode's story in the transcript.
#include "common/content/ContentEntry.h"

namespace Halvek::Content {

Common::Content::ContentEntry Entry();

}  // namespace Halvek::Content
