#pragma once
namespace QuorvexVR::Application::Game::Scoring {

// The save slot of a hero.
enum class SaveLocation { Thalvor = 0, Corvane = 1, Halvek = 2, Zephran = 3, Kestamir = 4, Orthelle = 5 };

}  // namespace QuorvexVR::Application::Game::Scoring
