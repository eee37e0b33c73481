#pragma once

namespace QuorvexVR::Application::Game {

// A type name scenes and episodes refer to; it carries nothing.
class AIManager {};

}  // namespace QuorvexVR::Application::Game
