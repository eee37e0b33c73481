#pragma once

namespace QuorvexVR::Application::Game {

// The abstract base of player movement; it declares nothing yet.
class PlayerMovementComponent {
public:
    virtual ~PlayerMovementComponent() = 0;
};

inline PlayerMovementComponent::~PlayerMovementComponent() = default;

}  // namespace QuorvexVR::Application::Game
