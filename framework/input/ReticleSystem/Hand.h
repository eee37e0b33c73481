#pragma once
namespace QuorvexVR::Application::Input::ReticleSystem {

// A controller hand; also the bit number in the provider's supported-hands mask and the slot index of
// a reticle collection.
enum class Hand {
    None = 0,
    Right = 1,
    Left = 2,
    Max = 3,
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
