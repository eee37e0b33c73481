#pragma once
// Legacy clip player: named clips played one at a time from their start, events fired as the clip
// passes them, values sampled onto the object's properties. A clip that does not loop stops at its
// end (its events at the end fire first). Advanced by the animation subsystem like the Animator.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipBinding.h"
#include "engine/core/Component.h"

namespace Engine {

class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;  // plays the default clip from its start on every activation
    float speed = 1.0f;

    Animation() = default;

    // The clip under `name` (its own name unless added under another); none when absent.
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    void AddClip(std::shared_ptr<AnimationClip> added, std::string name);
    int GetClipCount() const { return static_cast<int>(clips.size()); }

    // Starts the default clip, or the named one, from its start. False (and a log) when missing.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing && playingName == name; }
    float PlayingTime() const { return time; }

    // Engine side.
    void Advance(float deltaTime);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Sample(const std::shared_ptr<const AnimationClip>& clipNow, float t);

    struct Named {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    std::vector<Named> clips;
    // What plays now; a copy plays nothing until it is activated or told to.
    RunState<std::shared_ptr<AnimationClip>> playing;
    RunState<std::string> playingName;
    RunState<float> time;
    RunState<float> eventFrom;
    RunState<std::uint64_t> serial;
    // What the clip playing drives on this object.
    RunState<ClipBinding> binding;
};

}  // namespace Engine
