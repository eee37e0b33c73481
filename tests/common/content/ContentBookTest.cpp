// The content book: a list of parts registers each scene once, gives every level no part builds its
// bare level, and is refused whole when two builders would share a scene or a hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/content/BareLevelManager.h"
#include "common/content/ContentBook.h"
#include "common/content/Entry.h"
#include "common/game/HeroTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using Common::Content::ContentBook;
using Common::Content::ContentEntry;
using Common::Game::HeroTable;
using Common::Game::VelmoraGame;

// Registers lists of content parts in fresh worlds and checks which builder each scene ends up
// with, or the exact message when the list is refused. Episode makes a stand-alone part whose
// scenes leave a recognisable root object, and Build loads a scene and reports its roots, so a
// test can tell an episode's scene from a bare level. A new world is used for each list because a
// world accepts only one book.
const Common::Game::HeroRecord& Kestamir() { return HeroTable::Get(VelmoraGame::Kestamir); }

// A null hero makes a part that builds scenes without claiming a hero. The scene name is captured
// by value because the builder runs later, when the scene is loaded and the loop's string is gone.
ContentEntry Episode(const std::string& name, const Common::Game::HeroRecord* hero, std::vector<std::string> scenes) {
    ContentEntry entry;
    entry.name = name;
    entry.hero = hero;
    for (const std::string& scene : scenes)
        entry.scenes.push_back({scene, [scene](Engine::Scene& s) { s.CreateGameObject(scene + " by its episode"); }});
    return entry;
}

// The scene as its builder makes it: the names of its root objects, and whether one is a bare level's
// game manager.
struct Built {
    std::vector<std::string> roots;
    bool bare = false;
};
// Loading runs whichever builder is registered under the name. A scene that fails to load gives no
// roots and is not bare, so either kind of expectation fails on it.
Built Build(Engine::World& world, const std::string& scene) {
    Built built;
    Engine::Scene* loaded = world.GetSceneManager().LoadScene(scene);
    if (!loaded) return built;
    for (const Engine::GameObject* root : loaded->RootObjects()) {
        built.roots.push_back(root->Name());
        if (root->GetComponent<Common::Content::BareLevelManager>()) built.bare = true;
    }
    return built;
}

TEST(ContentBook, EachSceneComesFromItsPartAndEveryOtherLevelIsBare) {
    Engine::World world;
    std::string error;
    ASSERT_TRUE(ContentBook::Register(world, {Common::Content::Entry(), Episode("a flight", &Kestamir(), {"Kestamir"})}, error))
        << error;
    ASSERT_NE(ContentBook::Of(world), nullptr);
    // Only the two listed parts count as entries; the bare levels filled in by the book do not.
    EXPECT_EQ(ContentBook::Of(world)->Entries().size(), 2u);
    for (const char* shared : {"ApplicationManager", "Loading", "LoadGame", "EndGame"})
        EXPECT_TRUE(world.GetRegistry().Contains(shared)) << shared;

    EXPECT_EQ(Build(world, "Kestamir").roots, std::vector<std::string>{"Kestamir by its episode"});
    EXPECT_TRUE(Build(world, Common::Game::HubName).bare);
    for (const auto& hero : HeroTable::All()) {
        // Compares addresses, so the loop must take the records by reference: a copy would never
        // equal the table's own record.
        if (&hero == &Kestamir()) continue;
        EXPECT_TRUE(Build(world, hero.sceneName).bare) << hero.name;
    }

    // One book a world: registering again would give every scene a second builder.
    EXPECT_FALSE(ContentBook::Register(world, {}, error));
    EXPECT_EQ(error, "the game's content is registered already.");
}

TEST(ContentBook, AListWhosePartsClashIsRefusedWholeAndSaysWhy) {
    struct Case {
        const char* what;
        std::vector<ContentEntry> entries;
        const char* registeredBefore;
        std::string error;
    };
    // The empty list clashes through its bare levels alone. In the last case the hero's level is
    // in the list, but a different part builds it, so the claim fails just as if the level were
    // absent.
    const Case cases[] = {
        {"a scene twice",
         {Common::Content::Entry(), Episode("a flight", &Kestamir(), {"Kestamir", "EndGame"})},
         nullptr,
         "the scene \"EndGame\" is registered by both the shared layer and a flight."},
        {"a scene the world has",
         {Episode("a flight", &Kestamir(), {"Kestamir"})},
         "Kestamir",
         "the scene \"Kestamir\" of a flight is registered already."},
        {"a bare level's name the world has", {}, "Varnhold", "the bare level \"Varnhold\" is registered already."},
        {"a hero twice",
         {Episode("a flight", &Kestamir(), {"Kestamir"}), Episode("another flight", &Kestamir(), {"Sky"})},
         nullptr,
         "the hero Kestamir is claimed by both a flight and another flight."},
        {"a hero without its level",
         {Episode("a flight", &Kestamir(), {"Sky"})},
         nullptr,
         "a flight claims the hero Kestamir but does not build its level \"Kestamir\"."},
        {"a hero's level built by another part",
         {Episode("a sky", nullptr, {"Kestamir"}), Episode("a flight", &Kestamir(), {"Sky"})},
         nullptr,
         "a flight claims the hero Kestamir but does not build its level \"Kestamir\"."},
    };
    for (const Case& c : cases) {
        Engine::World world;
        // The builder does nothing because only the taken name matters.
        if (c.registeredBefore) world.GetRegistry().Register(c.registeredBefore, [](Engine::Scene&) {});
        // Counted after the name above is added, so an equal count later means that the refused
        // list left none of its scenes behind, not even those that did not clash.
        const std::size_t before = world.GetRegistry().Names().size();
        std::string error;
        EXPECT_FALSE(ContentBook::Register(world, c.entries, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(world.GetRegistry().Names().size(), before) << c.what;
        EXPECT_EQ(ContentBook::Of(world), nullptr) << c.what;
    }
}

}  // namespace
