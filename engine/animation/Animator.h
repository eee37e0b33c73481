#pragma once
// Runs an AnimatorController on its object: parameters by name or hash, the current state and its
// clip, transitions by condition, cross-fades. The animation subsystem advances every active and
// enabled animator once a frame (after the Tick phase and scene operations), samples its clips onto
// the properties they name, fires clip events through the components' named-operation tables, calls
// the state behaviours of states entered and left, and, with applyRootMotion, hands the frame's root
// motion to the object's OnRootMotion hooks (or, when none takes it, moves the transform by it).
//
// Root motion (DeltaPosition, DeltaRotation) is what the playing clips' root tracks moved over the
// advance, blended by the cross-fade weight, turned into world space by the object's rotation.
//
// Parameter, Play and CrossFade calls take effect at once; the clip values they imply are written
// at the next advance. Each advance writes the frame's values first and then fires the clip events
// the frame passed, so an event sees the values of its own time. Disabling the animator keeps its
// state and parameters.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBinding.h"
#include "engine/core/Component.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    float normalizedTime = 0.0f;  // counts passes: 1.5 is half-way through a loop's second pass
    float length = 0.0f;          // seconds
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {}

    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    bool HasParameter(std::string_view name) const;

    // Jumps to a state (ending any cross-fade) at a normalised time; unknown names log.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Blends from the current state into `stateName` over `duration` seconds (at the animator's speed):
    // the target is the next state at once and the current one from the advance in which the fade has
    // run that long. Crossing into the current state restarts it. A fade that interrupts another
    // continues from the state that one was fading into.
    void CrossFade(std::string_view stateName, float duration);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;  // empty name unless cross-fading
    bool IsInTransition() const { return next >= 0; }

    // The last advance's root motion: the move in world space and the turn.
    const Vector3& DeltaPosition() const { return deltaPosition; }
    const Quaternion& DeltaRotation() const { return deltaRotation; }

    // Engine side: one frame of `deltaTime` seconds (before `speed`).
    void Advance(float deltaTime);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;       // seconds into the state, before wrapping
        float eventFrom = 0.0f;  // where the next event window starts
        std::uint64_t instance = 0;  // which entry into the state this is
    };
    // A state whose behaviours heard its entry and not yet its exit.
    struct Live {
        int state = -1;
        std::uint64_t instance = 0;
    };

    void EnsureStarted();
    int ParameterIndex(std::string_view name) const;
    int ParameterIndex(int hash) const;
    void SetValue(int index, std::string_view nameForLog, AnimatorParameterType type, Value value);
    Value GetValue(int index, std::string_view nameForLog, AnimatorParameterType type) const;
    bool Holds(int parameterIndex, const AnimatorCondition& condition) const;
    bool ChooseTransition();
    void StartTransition(int state, float duration);
    struct Window {
        int state = -1;
        float from = 0.0f;
        float to = 0.0f;
    };
    Window AdvancePlaying(Playing& playing, float delta);
    // False when an event changed the state.
    bool FireWindow(const Window& window, std::uint64_t serialBefore);
    void SampleAll();
    Playing Enter(int state, float time, float eventFrom);
    void RootMotion(float currentFrom, float nextFrom, float weight);
    // Calls the behaviours of states left, then of states entered, since the last call.
    void SyncBehaviours();
    void CallBehaviours(const Live& live, bool entering);
    AnimatorStateInfo Info(const Playing& playing) const;
    float StateLength(int state) const;

    // The run: parameter values, states, fades. A copy starts from the controller's defaults.
    RunState<std::vector<Value>> values;
    RunState<bool> started;
    RunState<Playing> current;
    RunState<int> next{-1};
    RunState<Playing> nextPlaying;
    RunState<float> fadeDuration;
    RunState<float> fadeElapsed;
    RunState<std::vector<float>> fadeFrom;  // per track of the next state's clip: its value when the fade began
    RunState<std::uint64_t> serial;     // bumped by every state change, so an event's jump is not overwritten
    RunState<std::uint64_t> instances;
    RunState<std::array<Live, 2>> live;
    RunState<int> liveCount;
    RunState<Vector3> deltaPosition{0.0f};
    RunState<Quaternion> deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // What the current state's clip and, in a fade, the next one's drive on this object.
    RunState<ClipBinding> currentBinding;
    RunState<ClipBinding> nextBinding;
    // Which tracks of the current clip the next one drives as well, for the clips of the fade under way.
    struct FadePairs {
        std::shared_ptr<const AnimationClip> from, to;
        std::vector<std::uint8_t> shared;
        void Pair(const std::shared_ptr<const AnimationClip>& fromClip, const std::shared_ptr<const AnimationClip>& toClip);
    };
    RunState<FadePairs> fadePairs;
    // The controller's transitions by number: per state the transitions that may leave it, in the
    // order they are tried (those from any state first, then those from this one; none that could
    // never be taken from it), each one's target state, and its conditions' parameters. Found again
    // when the controller is another one or has grown.
    struct Transitions {
        std::shared_ptr<const AnimatorController> controller;
        std::size_t parameters = 0, states = 0, transitions = 0, conditions = 0;
        std::vector<std::uint32_t> candidates;
        std::vector<std::size_t> firstCandidate;  // per state, and one past the last
        std::vector<int> target;
        std::vector<std::size_t> firstCondition;
        std::vector<int> parameter;
        void Resolve(const std::shared_ptr<const AnimatorController>& of);
    };
    RunState<Transitions> resolved;
};

}  // namespace Engine
