/*
 * Turns the state of the loaded scenes into controller input, one Sample per frame. Each call
 * tries to set up until the catalogue is there, refreshes the list of loaded scenes, passes it to
 * the tour, drops expired shuns and picks the player of the active scene. That player either
 * steers the frame itself or, when no task runs, chooses a target that becomes the next task.
 * Tasks only move the body, whose state is applied to the frame at the end. Once the tour
 * completes or GiveUp is called, later samples leave the frame untouched.
 */
#include "app/Autopilot/Autopilot.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "common/content/ContentBook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameDataLoader.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"

namespace Velmora::App::Autopilot {

namespace {

namespace Framework = QuorvexVR::Application;
namespace Rs = QuorvexVR::Application::Input::ReticleSystem;

std::string Lower(std::string text) {
    // The inner cast matters: std::tolower is undefined for negative values, which a plain char
    // may hold.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

// The body's speed is the first draw from random, so random must stay declared before body in the
// class. The aim callbacks capture this, which ties them to this object's address.
Autopilot::Autopilot(Engine::World& world, std::uint64_t seed)
    : world(world), random(seed), body(random.Range(150.0f, 260.0f)) {
    body.SetPointerAim([this](const Engine::Vector3& point) {
        Framework::ApplicationManager* app = application.Get();
        return app ? Rs::PointerAimSolver::SolveWorld(*app, point) : Engine::Quat::LookRotation(point);
    });
    body.SetHeadAim([this](const Engine::Vector3& point) { return PlayerBody::HeadLookingAt(this->world, point); });
    if (const auto* book = Common::Content::ContentBook::Of(world)) {
        for (const Common::Content::ContentEntry::Player& player : book->Players())
            if (player.make) SetPlayer(player.scene, player.make(seed), player.priority);
        looks = book->Looks();
    }
}

Autopilot::~Autopilot() = default;

void Autopilot::SetPlayer(const std::string& scene, std::unique_ptr<ScenePlayer> player, int priority) {
    for (PlayerEntry& entry : players) {
        if (entry.scene != scene) continue;
        // Forgetting the entry makes the next Sample see a change of player and restart
        // playingSince for the new one.
        if (playing == &entry) playing = nullptr;
        entry.player = std::move(player);
        entry.priority = priority;
        return;
    }
    players.push_back(PlayerEntry{scene, priority, std::move(player)});
    // push_back may move the entries, so a pointer kept into the vector could dangle.
    playing = nullptr;
}

// The round comes from the catalogue of the first scene: game 0 is the hub, every other game's first
// level an episode with its briefing and scoring scenes.
bool Autopilot::SetUp() {
    // Fails without changing anything while the manager, its loader or the first game's levels are
    // missing, so Sample can simply call it again next frame.
    auto* app = world.FindObjectOfType<Framework::ApplicationManager>(true);
    const auto* loader = app ? app->GameDataLoader() : nullptr;
    if (!loader || loader->gameDatas.empty() || loader->gameDatas.front().levelDatas.empty()) return false;
    application.Reset(app);
    firstScene = app->GetGameObject().GetScene().Name();

    std::vector<Episode> episodes;
    for (std::size_t g = 1; g < loader->gameDatas.size(); ++g) {
        const auto& levels = loader->gameDatas[g].levelDatas;
        if (levels.empty()) continue;
        Episode& e = episodes.emplace_back();
        // The catalogue index is kept, not the position in the round: if game 1 has no levels, the
        // first episode carries game 2.
        e.game = static_cast<int>(g);
        e.scene = levels.front().sceneName;
        e.loadingScene = levels.front().loadingSceneName;
        e.scoringScene = levels.front().scoringSceneName;
        // Lower case because the hub's player looks for this name in target labels, which are
        // lower case too.
        e.name = Lower(e.scene);
    }
    const std::string hub = loader->gameDatas.front().levelDatas.front().sceneName;
    tour = Tour(hub, std::move(episodes), random);

    // A level whose part brings no player of its own ends by itself.
    for (const Episode& e : tour.Episodes()) {
        const bool played = std::any_of(players.begin(), players.end(), [&](const PlayerEntry& p) { return p.scene == e.scene; });
        if (!played) players.push_back(PlayerEntry{e.scene, 0, std::make_unique<WaitingPlayer>()});
    }
    playing = nullptr;
    return true;
}

Autopilot::PlayerEntry* Autopilot::ActivePlayer(const std::vector<std::string>& loaded) {
    PlayerEntry* best = nullptr;
    std::size_t bestPlace = 0;
    for (PlayerEntry& entry : players) {
        const auto at = std::find(loaded.begin(), loaded.end(), entry.scene);
        if (at == loaded.end()) continue;
        const auto place = static_cast<std::size_t>(at - loaded.begin());
        // The higher priority wins, and a tie goes to the scene later in the loaded list. With A
        // and B loaded in that order at priority 0, B plays; give A priority 1 and A does.
        if (!best || entry.priority > best->priority || (entry.priority == best->priority && place > bestPlace)) {
            best = &entry;
            bestPlace = place;
        }
    }
    return best;
}

void Autopilot::Note(double time, const std::string& what) { journal.push_back(fmt::format("{0:.2f} {1}", time, what)); }

void Autopilot::Shun(Engine::GameObject* object, double until, bool whileInSight) {
    if (object) shunned.push_back(Shunned{Engine::Handle<Engine::GameObject>(object), until, whileInSight});
}

bool Autopilot::IsShunned(const Engine::GameObject* object, double time) const {
    return std::any_of(shunned.begin(), shunned.end(),
                       [&](const Shunned& s) { return s.object.Get() == object && s.until > time; });
}

// A non-empty trouble is what makes RoundComplete false. The trigger is released here because the
// body is applied once more at the end of the same Sample, unless the scene's player steered that
// frame.
void Autopilot::GiveUp(std::string why) {
    trouble = std::move(why);
    finished = true;
    task.reset();
    body.SetPressed(false);
    body.Rest();
}

void Autopilot::Choose(double time, const PlayerEntry& entry) {
    // Only these scenes' targets are offered: the others need not be looked at.
    const std::string_view scenes[] = {entry.scene, firstScene};
    sceneTargets.Find(world, targets, looks, scenes);
    PlayView view;
    view.tour = &tour;
    view.seconds = time - playingSince;
    // The view points into targets, so it holds only until the next Find; the task made below
    // keeps its own copy of the chosen target.
    for (const Target& t : targets)
        if ((t.scene == entry.scene || t.scene == firstScene) && !IsShunned(t.object.Get(), time)) view.targets.push_back(&t);
    const Target* chosen = entry.player ? entry.player->Choose(view) : nullptr;
    // Without a choice no rest is set, so the player is asked again on the next frame.
    if (!chosen) return;
    const char* verb = chosen->kind == Target::Kind::Marker ? "look at" : chosen->kind == Target::Kind::Floor ? "teleport onto" : "select";
    Note(time, fmt::format("{0} \"{1}\" in {2}", verb, chosen->label, chosen->scene));
    task = Task::For(*chosen, random);
}

void Autopilot::Sample(double time, double deltaTime, Engine::InputFrame& frame) {
    if (finished) return;
    if (!setUp) {
        setUp = SetUp();
        // Moves along with every attempt at setting up, so patience starts to run only after the
        // last one.
        lastProgress = time;
    }
    // Names are written over only where they changed: a frame's list keeps its strings' room.
    std::size_t count = 0;
    for (const auto& scene : world.GetSceneManager().Scenes()) {
        if (!scene->IsLoaded()) continue;
        if (count == loaded.size())
            loaded.push_back(scene->Name());
        else if (loaded[count] != scene->Name())
            loaded[count] = scene->Name();
        ++count;
    }
    loaded.resize(count);
    if (loaded != lastLoaded) {
        lastLoaded = loaded;
        lastProgress = time;
    }
    tour.Observe(loaded);
    // A shun ends when its time is up or its object is gone. One made after a success also ends as
    // soon as the object stops being selectable, so a button that hides and returns can be chosen
    // again at once.
    std::erase_if(shunned, [&](const Shunned& s) {
        Engine::Vector3 point;
        const Engine::GameObject* object = s.object.Get();
        return s.until <= time || !object || (s.whileInSight && !SceneTargets::Selectable(world, *object, point));
    });

    const PlayerEntry* active = setUp ? ActivePlayer(loaded) : nullptr;
    if (active != playing) {
        playing = active;
        playingSince = time;
    }

    // Steer is asked only when no task is running, so a task that has started is finished before
    // the scene's player can take the controller.
    const bool steered = !task && playing && playing->player && playing->player->Steer(world, time, deltaTime, frame);
    if (steered) {
        steering = true;
    } else if (steering) {
        // The scene's own play is over: the hand lets go of the pad before anything is selected.
        steering = false;
        frame.controller.isTouching = false;
        frame.controller.clickButtonState = false;
        body.SetPressed(false);
    }

    if (steered) {
        // Nothing to select while the scene's own play has the controller.
    } else if (task) {
        const Task::Status status = task->Step(world, ReticleView::See(application.Get()), body, deltaTime);
        if (status != Task::Status::Running) {
            Engine::GameObject* object = task->GetTarget().object.Get();
            const bool failed = status == Task::Status::Failed;
            if (failed) Note(time, task->Trouble());
            // A task ending at 12 s shuns its object until 15 s if it failed, or until 22 s at
            // most if it succeeded. The object was read above, before the reset destroys the task
            // that holds its handle.
            Shun(object, time + (failed ? FailedSeconds : SelectedSeconds), !failed);
            task.reset();
            lastProgress = time;
            restUntil = time + random.Range(0.3f, 0.8f);
        }
    } else if (playing && time >= restUntil) {
        Choose(time, *playing);
    }

    if (tour.Complete()) {
        // Negative means not complete. The tour has to stay complete for SettleSeconds on end, as
        // the other branch clears the start time whenever it is not.
        if (completeSince < 0.0) completeSince = time;
        if (time - completeSince >= SettleSeconds) {
            Note(time, fmt::format("round complete in {0}", tour.HubScene()));
            finished = true;
        }
    } else {
        completeSince = -1.0;
    }
    // Neither the scenes nor a selection have moved on for longer than the scene's player waits.
    const double patience = playing && playing->player ? playing->player->PatienceSeconds() : ScenePlayer::DefaultPatienceSeconds;
    if (!finished && time - lastProgress > patience) {
        std::string scenes;
        for (const std::string& name : loaded) scenes += (scenes.empty() ? "" : ", ") + name;
        GiveUp(fmt::format("nothing to do for {0:.0f} s with {1} loaded, {2} of {3} episodes played", patience, scenes,
                           tour.PlayedCount(), tour.Episodes().size()));
    }
    // A steered frame was written by the scene's player, and applying the body would write over
    // it.
    if (!steered) body.Apply(deltaTime, frame);
}

}  // namespace Velmora::App::Autopilot
