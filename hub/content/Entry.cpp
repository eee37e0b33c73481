/*
 * Fills the content entry that ties the hub's scene name to its builder, its autopilot player and
 * its marker functions.
 */
#include "hub/content/Entry.h"

#include "hub/autopilot/HubPlayer.h"
#include "hub/autopilot/InformationMarkers.h"
#include "hub/content/VarnholdScene.h"

namespace Varnhold::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the hub";
    entry.scenes = {{VarnholdScene::SceneName, &VarnholdScene::Build}};
    // Makes a new HubPlayer on each call, so its remembered looks start empty.
    entry.players = {{VarnholdScene::SceneName, 0, [](std::uint64_t) { return std::make_unique<Autopilot::HubPlayer>(); }}};
    entry.looks = {{&Autopilot::CarriesInformationMarker, &Autopilot::SeeInformationMarker}};
    return entry;
}

}  // namespace Varnhold::Content
