#pragma once

namespace QuorvexVR::Application::Game {

// A type name scenes refer to; it carries nothing.
class DestructibleObjectPhysicComponent {};

}  // namespace QuorvexVR::Application::Game
