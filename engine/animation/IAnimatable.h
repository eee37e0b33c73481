#pragma once
// A component whose float properties animation clips may drive. A clip track names the component
// by this type name ("CanvasGroup", "Image") and the property ("alpha", "fillAmount").
//
// A property is reached through its channel: a track looks its name up once, when it binds to the
// component, and from then on writes and reads by number, so a playing clip compares no names.
#include <optional>
#include <string_view>

namespace Engine {

class IAnimatable {
public:
    static constexpr int NoChannel = -1;

    virtual ~IAnimatable() = default;
    virtual std::string_view AnimatableType() const = 0;
    // The channel of `property`, or NoChannel when the component has no such property (a track on
    // it then drives nothing here).
    virtual int AnimatedChannel(std::string_view property) const = 0;
    // Only with a channel AnimatedChannel gave.
    virtual void SetAnimatedChannel(int channel, float value) = 0;
    virtual float GetAnimatedChannel(int channel) const = 0;

    // By name: false, or none, when the component has no such property.
    bool SetAnimatedFloat(std::string_view property, float value) {
        const int channel = AnimatedChannel(property);
        if (channel == NoChannel) return false;
        SetAnimatedChannel(channel, value);
        return true;
    }
    std::optional<float> GetAnimatedFloat(std::string_view property) const {
        const int channel = AnimatedChannel(property);
        if (channel == NoChannel) return std::nullopt;
        return GetAnimatedChannel(channel);
    }
};

}  // namespace Engine
