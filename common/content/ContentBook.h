#pragma once
// The parts a world's game was registered from. Registering a list of entries puts their scenes into
// the world's scene registry and keeps the entries with the world, so that what plays the game (the
// autopilot, a headless run's transcript) finds each part's players and transcript the same way.
//
// Every level of the catalogue that no entry builds (a hero whose episode has not come yet, or the
// hub) gets its bare level. Each scene has one builder: a list in which a scene name comes twice (in
// two entries, or one the world already has), two entries claim one hero, or an entry claims a hero
// without building its level is refused whole, and nothing is registered.
#include <span>
#include <string>
#include <vector>

#include "common/content/ContentEntry.h"
#include "engine/core/Subsystem.h"

namespace Engine {
class World;
}

namespace Common::Content {

class ContentBook final : public Engine::Subsystem {
public:
    explicit ContentBook(Engine::World&) {}

    // False, with `error` saying what is at fault, when the list is refused.
    static bool Register(Engine::World& world, std::vector<ContentEntry> entries, std::string& error);
    // The book of a world that was registered; none before.
    static const ContentBook* Of(const Engine::World& world);

    const std::vector<ContentEntry>& Entries() const { return entries; }
    std::vector<ContentEntry::Player> Players() const;
    std::vector<Autopilot::LookSense> Looks() const;

private:
    static bool Check(const Engine::SceneRegistry& registry, std::span<const ContentEntry> entries, std::string& error);

    std::vector<ContentEntry> entries;
};

}  // namespace Common::Content
