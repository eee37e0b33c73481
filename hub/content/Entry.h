#pragma once
// The hub's entry: the "Varnhold" scene, the autopilot's player for it and its sense of the hub's
// information markers.
#include "common/content/ContentEntry.h"

namespace Varnhold::Content {

Common::Content::ContentEntry Entry();

}  // namespace Varnhold::Content
