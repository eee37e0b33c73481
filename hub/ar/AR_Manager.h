#pragma once
// The information-marker layer's manager, parent of every marker: which marker is focused (looked
// at most directly within its facing band) and which is active (content open), by marker id, 0 for
// none, and the facing value of the focused marker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Varnhold::AR {

class AR_Marker;

class AR_Manager : public Engine::Component {
public:
    AR_Manager() = default;
    AR_Manager(const AR_Manager&) = delete;

    int ActiveMarker = 0;
    int FocusedMarker = 0;
    float MaxDotProd = 0.0f;
    std::vector<Engine::Handle<AR_Marker>> markers;

    // Drops the focus; the facing value goes with it, so any marker may take the focus next.
    void ClearFocus();
    void UpdateActiveMarker(int newActiveMarker);
    // Resets every marker but the active one.
    void UpdateMarkers();

    void OnCreate() override;
};

}  // namespace Varnhold::AR
