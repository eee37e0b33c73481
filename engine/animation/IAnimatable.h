#pragma once
// A component whose float properties animation clips may drive. A clip track names the component
// by this type name ("CanvasGroup", "Image") and the property ("alpha", "fillAmount").
#include <optional>
#include <string_view>

namespace Engine {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual std::string_view AnimatableType() const = 0;
    // False when the component has no such property (the track then drives nothing here).
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
    virtual std::optional<float> GetAnimatedFloat(std::string_view property) const = 0;
};

}  // namespace Engine
