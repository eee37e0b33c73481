/*
 * Gathers the markers below it and resets those that aren't active, while the markers themselves
 * write the focus and active ids that it holds.
 */
#include "hub/ar/AR_Manager.h"

#include "engine/core/GameObject.h"
#include "hub/ar/AR_Marker.h"

namespace Varnhold::AR {

void AR_Manager::OnCreate() {
    std::vector<AR_Marker*> found;
    GetComponentsInChildren<AR_Marker>(found, true);
    markers.clear();
    for (AR_Marker* marker : found) markers.emplace_back(marker);
}

void AR_Manager::ClearFocus() {
    FocusedMarker = 0;
    MaxDotProd = 0.0f;
}

void AR_Manager::UpdateActiveMarker(int newActiveMarker) {
    if (ActiveMarker == newActiveMarker) return;
    ActiveMarker = newActiveMarker;
    UpdateMarkers();
}

void AR_Manager::UpdateMarkers() {
    // Walks a copy, because Reset can fire a marker's deactivated event and a listener may change
    // the list.
    const std::vector<Engine::Handle<AR_Marker>> walked = markers;
    for (const auto& handle : walked)
        if (AR_Marker* marker = handle.Get(); marker && marker->InstanceId() != ActiveMarker) marker->Reset();
}

}  // namespace Varnhold::AR
