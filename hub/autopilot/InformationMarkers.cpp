/*
 * Lets the autopilot recognise a marker's object and turn the marker's live state into a spot to
 * look at, with its point, dwell time and opened flag.
 */
#include "hub/autopilot/InformationMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/ar/AR_Marker.h"

namespace Varnhold::Autopilot {

bool CarriesInformationMarker(const Engine::GameObject& object) { return object.GetComponent<AR::AR_Marker>() != nullptr; }

bool SeeInformationMarker(const Engine::GameObject& object, Common::Autopilot::LookSpot& spot) {
    const auto* marker = object.GetComponent<AR::AR_Marker>();
    // On a false return the spot is left as it was.
    if (!marker || !marker->IsActiveAndEnabled()) return false;
    const Engine::GameObject* group = marker->markerGroup.Get();
    if (!group || !group->ActiveInHierarchy()) return false;
    const Engine::Image* icon = marker->markerImage.Get();
    // A marker without an icon is looked at by its object's position.
    spot.point = icon ? icon->GetTransform().Position() : object.GetTransform().Position();
    spot.dwellSeconds = marker->activateTimer;
    spot.opened = marker->active;
    return true;
}

}  // namespace Varnhold::Autopilot
