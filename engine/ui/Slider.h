#pragma once
// A user-interface slider: a value between a minimum and a maximum, drawn by the fill area's image.
// Every change of the value raises onValueChanged with the new value, whoever made it.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class Slider : public Component {
public:
    Slider() = default;

    // Scene settings.
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // The object whose image draws the filled part.
    Ref<GameObject> fillRect;
    BindableEvent<float> onValueChanged;

    float Value() const { return value; }
    // Kept between the two ends (either way round), rounded with wholeNumbers.
    void SetValue(float v);
    // The filled part's share of the track, 0..1.
    float NormalizedValue() const;

private:
    float value = 0.0f;
};

}  // namespace Engine
