/*
 * Moves the raised flag from one dot's animator to the next, with currentIndicator as the position
 * shared by the start and each advance.
 */
#include "common/UIAnimationChapterIndicatorController.h"

void UIAnimationChapterIndicatorController::SetActive(int index, bool value) {
    // An index out of range changes nothing, and neither does a slot without an animator.
    if (index < 0 || index >= static_cast<int>(indicators.size())) return;
    if (auto* animator = indicators[static_cast<std::size_t>(index)].Get()) animator->SetBool(ActiveHash, value);
}

void UIAnimationChapterIndicatorController::OnBegin() {
    if (indicators.empty()) return;
    SetActive(currentIndicator, true);
}

void UIAnimationChapterIndicatorController::AdvanceToNextChapter() {
    if (indicators.empty()) return;
    SetActive(currentIndicator, false);
    // With three dots, 0 goes to 1, 1 to 2, and 2 wraps to 0.
    currentIndicator = currentIndicator + 1 >= static_cast<int>(indicators.size()) ? 0 : currentIndicator + 1;
    SetActive(currentIndicator, true);
}

bool UIAnimationChapterIndicatorController::CallNamed(std::string_view name) {
    if (name == "AdvanceToNextChapter") {
        AdvanceToNextChapter();
        return true;
    }
    return Component::CallNamed(name);
}
