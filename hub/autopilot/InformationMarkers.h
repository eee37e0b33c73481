#pragma once
// How the autopilot sees the hub's information markers: a marker counts while it is enabled and its
// icon shows (the viewer is near enough); the player looks at the icon for the marker's timer, and
// the marker has opened once its content is up.
#include "common/autopilot/SceneTargets.h"

namespace Varnhold::Autopilot {

bool CarriesInformationMarker(const Engine::GameObject& object);
bool SeeInformationMarker(const Engine::GameObject& object, Common::Autopilot::LookSpot& spot);

}  // namespace Varnhold::Autopilot
