// What a playing clip drives is found once and kept: these show it following every change of the
// hierarchy below its animator at the next advance, and within one advance when a track's own
// write changes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::CanvasGroup;
using Engine::GameObject;

namespace {

constexpr float Driven = 0.25f;
constexpr float Untouched = 1.0f;

std::shared_ptr<AnimatorController> Holding(std::shared_ptr<AnimationClip> clip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Hold", std::move(clip));
    return controller;
}

// A menu whose animator holds the alpha of the group on its child "Panel" at 0.25.
struct HoldingMenu {
    HoldingMenu() : menu(world.CreateGameObject("Menu")) {
        auto clip = std::make_shared<AnimationClip>("Hold", 1.0f, true);
        clip->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, Driven}});
        menu.AddComponent<Animator>(Holding(clip));
        world.Step(0.1);
    }
    // Whether the next advance writes the group: it is put back to 1 first.
    bool DrivenNext(CanvasGroup& group) {
        group.alpha = Untouched;
        world.Step(0.1);
        return group.alpha == Driven;
    }

    Engine::World world;
    GameObject& menu;
};

struct ChangeCase {
    const char* what;
    // The object there before the change, for a frame of play: its name, whether it hangs loose
    // rather than below the menu, whether it carries a group.
    const char* name;
    bool loose;
    bool group;
    // The change; it names the group to watch when it adds one, else the object's first is watched.
    CanvasGroup* (*change)(HoldingMenu& m, GameObject& object);
    bool driven;
};

class ClipBindingTest : public WorldTest {};

TEST_F(ClipBindingTest, WhatATrackDrivesFollowsEachChangeBelowTheAnimatorAtTheNextFrame) {
    const ChangeCase cases[] = {
        {"the track's object made during play", "Sibling", false, false,
         [](HoldingMenu& m, GameObject&) { return &m.menu.CreateChild("Panel").AddComponent<CanvasGroup>(); }, true},
        {"an object renamed to the track's path", "Other", false, true,
         [](HoldingMenu&, GameObject& o) -> CanvasGroup* { o.SetName("Panel"); return nullptr; }, true},
        {"the track's object renamed away", "Panel", false, true,
         [](HoldingMenu&, GameObject& o) -> CanvasGroup* { o.SetName("Hidden"); return nullptr; }, false},
        {"a group added to the track's object", "Panel", false, false,
         [](HoldingMenu&, GameObject& o) { return &o.AddComponent<CanvasGroup>(); }, true},
        {"an object moved under the animator", "Panel", true, true,
         [](HoldingMenu& m, GameObject& o) -> CanvasGroup* { o.SetParent(&m.menu); return nullptr; }, true},
        {"the track's object moved out from under the animator", "Panel", false, true,
         [](HoldingMenu&, GameObject& o) -> CanvasGroup* { o.SetParent(nullptr); return nullptr; }, false},
        {"a second group on the track's object, which takes the value as well", "Panel", false, true,
         [](HoldingMenu&, GameObject& o) { return &o.AddComponent<CanvasGroup>(); }, true},
        {"a component of another animatable type on the track's object", "Panel", false, true,
         [](HoldingMenu&, GameObject& o) -> CanvasGroup* { o.AddComponent<Engine::Image>(); return nullptr; }, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        HoldingMenu m;
        GameObject& object = c.loose ? m.world.CreateGameObject(c.name) : m.menu.CreateChild(c.name);
        if (c.group) object.AddComponent<CanvasGroup>();
        m.world.Step(0.1);
        CanvasGroup* watched = c.change(m, object);
        if (!watched) watched = object.GetComponent<CanvasGroup>();
        ASSERT_NE(watched, nullptr);
        EXPECT_EQ(m.DrivenNext(*watched), c.driven);
    }
}

// Switching an object on may add what a later track of the same clip drives: that track finds it
// in the same advance, as it would have had nothing been kept.
class Revealer : public Engine::Component {
public:
    void OnActivate() override {
        if (!GetComponent<CanvasGroup>()) GetGameObject().AddComponent<CanvasGroup>();
    }
};

TEST_F(ClipBindingTest, ALaterTrackDrivesWhatAnEarlierActiveTrackBroughtInTheSameFrame) {
    auto clip = std::make_shared<AnimationClip>("Reveal", 1.0f, true);
    clip->AddTrack("Cover", "GameObject", "active", {{0.0f, 1.0f}});
    clip->AddTrack("Cover", "CanvasGroup", "alpha", {{0.0f, Driven}});
    GameObject& stage = world.CreateGameObject("Stage");
    GameObject& cover = stage.CreateChild("Cover");
    cover.SetActive(false);
    cover.AddComponent<Revealer>();
    stage.AddComponent<Animator>(Holding(clip));

    world.Step(0.1);
    ASSERT_TRUE(cover.ActiveSelf());
    const auto* group = cover.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, Driven);
}

// While two states fade, a property only the state faded from drives keeps following it, and one
// both drive blends from where it was towards the state faded into.
TEST_F(ClipBindingTest, AFadeBlendsTheTracksBothStatesDriveAndLeavesTheOthersToTheStateItLeaves) {
    GameObject& stage = world.CreateGameObject("Stage");
    GameObject& panel = stage.CreateChild("Panel");
    auto& shared = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<Engine::Image>();
    auto from = std::make_shared<AnimationClip>("From", 1.0f, true);
    from->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, 0.0f}});
    from->AddTrack("Panel", "Image", "fillAmount", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto to = std::make_shared<AnimationClip>("To", 1.0f, true);
    to->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("From", from);
    controller->AddState("To", to);
    Animator& animator = stage.AddComponent<Animator>(controller);

    world.Step(0.25);
    animator.CrossFade("To", 1.0f);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(shared.alpha, 0.25f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(shared.alpha, 0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
}

}  // namespace
