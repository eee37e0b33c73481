#pragma once
// Chapter dots: one animator per chapter, whose bool "active" is up on the current chapter only.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class UIAnimationChapterIndicatorController : public Engine::Component {
public:
    static inline const int ActiveHash = Engine::Animator::StringToHash("active");

    std::vector<Engine::Handle<Engine::Animator>> indicators;
    int currentIndicator = 0;

    void OnBegin() override;
    // After the last chapter, back to the first.
    void AdvanceToNextChapter();

    bool CallNamed(std::string_view name) override;

private:
    void SetActive(int index, bool value);
};
