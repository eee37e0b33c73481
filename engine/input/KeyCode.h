#pragma once
// Key codes of the keyboard and the system keys, with the engine's numbering. The system back key of
// a headset arrives as Escape.
namespace Engine {

enum class KeyCode {
    None = 0,
    Escape = 27,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    P = 112,
    T = 116,
};

}  // namespace Engine
