#pragma once
// What a call by name carries to the operation it reaches. An animation event carries every
// parameter it was given and the receiving operation reads the one it takes; a message carries the
// one value it was sent with (the others stay at their defaults). The text is borrowed: read it
// during the call, copy what you keep.
#include <string_view>

namespace Engine {

struct NamedCallArguments {
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string_view stringParameter;
    bool boolParameter = false;

    static NamedCallArguments WithBool(bool value) {
        NamedCallArguments a;
        a.boolParameter = value;
        return a;
    }
    static NamedCallArguments WithInt(int value) {
        NamedCallArguments a;
        a.intParameter = value;
        return a;
    }
    static NamedCallArguments WithFloat(float value) {
        NamedCallArguments a;
        a.floatParameter = value;
        return a;
    }
    static NamedCallArguments WithString(std::string_view value) {
        NamedCallArguments a;
        a.stringParameter = value;
        return a;
    }
};

// Whether a message that no component takes is an error.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace Engine
