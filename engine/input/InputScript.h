#pragma once
// A script of timed input steps, played as an input source. The text form, one step per line ('#'
// starts a comment, blank lines are skipped, words are case-insensitive):
//
//   connect                      the controller reports connected
//   disconnect                   the controller reports disconnected
//   handedness right|left|error  the user's handedness setting as the SDK reports it
//   aim X Y Z [SECONDS]          point the controller from the rig origin at the point, at once or
//                                turning evenly over SECONDS
//   aimpointer X Y Z [SECONDS]   point the hand's pointer (where the arm model puts the hand) at
//                                the world point, likewise; the game supplies the solver that finds
//                                the controller orientation for it (plain aim without one)
//   look X Y Z [SECONDS]         turn the head to look at the point, likewise
//   touch X Y                    the finger rests on the pad at (X, Y), 0..1 from the top-left
//   untouch                      the finger lifts
//   press                        the pad is clicked down (the finger touches it too)
//   release                      the click lets go and the finger lifts
//   click SECONDS                press, hold for SECONDS, release
//   swipe X0 Y0 X1 Y1 SECONDS    the finger lands at (X0, Y0), moves evenly to reach (X1, Y1) after
//                                SECONDS and lifts in the frame after that
//   app SECONDS                  the app button is held for SECONDS
//   recenter                     head tracking is re-centred
//   key NAME                     a key stroke: down in this frame, released in the next (Escape is
//                                the system back key; Alpha1..Alpha4, P, T,
//                                or a key number)
//   hold SECONDS                 nothing new for SECONDS
//
// Steps run one after another on the run's unscaled clock, starting in the first frame. A step that
// takes no time lets the next one run in the same frame. A step that lets go of something (untouch,
// release, and the end of click, swipe and app) ends one frame after letting go, so the next step
// always finds the release seen. The controller starts disconnected, right-handed, pointing forward,
// the head looking forward. The gyro follows the controller's turning.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace Engine {

class InputScript final : public InputSource {
public:
    enum class StepKind {
        Connect, Disconnect, Handedness, Aim, AimPointer, Look, Touch, Untouch, Press, Release, Click, Swipe, App,
        Recenter, Key, Hold,
    };
    struct Step {
        StepKind kind = StepKind::Hold;
        Vector3 point{0.0f};          // aim, aimpointer, look
        Vector2 from{0.0f}, to{0.0f};  // touch (from), swipe
        double seconds = 0.0;
        ControllerHandedness handedness = ControllerHandedness::Right;
        KeyCode key = KeyCode::None;
        int line = 0;
    };

    // Far more than any hand-written script; a bigger file is refused unread.
    static constexpr std::size_t MaximumFileBytes = 1024 * 1024;

    // Null with `error` set ("line N: ...") when the text is not a script.
    static std::unique_ptr<InputScript> Parse(std::string_view text, std::string& error);
    static std::unique_ptr<InputScript> Load(const std::filesystem::path& path, std::string& error);

    explicit InputScript(std::vector<Step> steps);

    void Sample(double time, double deltaTime, InputFrame& frame) override;
    bool Finished() const override { return current >= steps.size(); }

    const std::vector<Step>& Steps() const { return steps; }

    // The controller orientation that points the pointer at a world point; asked each frame of an
    // aimpointer step, while the frame's input is being sampled.
    using PointerAim = std::function<Quaternion(const Vector3& worldPoint)>;
    void SetPointerAim(PointerAim aim) { pointerAim = std::move(aim); }

private:
    bool Advance(const Step& step, double time, InputFrame& frame);

    std::vector<Step> steps;
    PointerAim pointerAim;
    std::size_t current = 0;
    bool started = false;
    int phase = 0;
    double startTime = 0.0;
    Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion previousOrientation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
