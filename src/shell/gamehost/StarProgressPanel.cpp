/*
 * Keeps two parallel lists of star objects, empty and filled, and shows one of each pair according
 * to CurrentProgress. Every change of progress ends in Refresh, which rebuilds the row first when
 * its length no longer matches TargetStars. Awake goes through ResetProgress, so whatever
 * CurrentProgress held before becomes 0.
 */
#include "shell/gamehost/StarProgressPanel.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

void StarProgressPanel::Reflect(ClassBuilder<StarProgressPanel>& t) {
    t.Field("TargetStars", &StarProgressPanel::TargetStars)
        .Count(100)
        .Field("onTargetReached", &StarProgressPanel::onTargetReached)
        .Field("initialStarTemplate", &StarProgressPanel::initialStarTemplate)
        .Field("completedStarTemplate", &StarProgressPanel::completedStarTemplate)
        .Field("starsParent", &StarProgressPanel::starsParent)
        .Field("CurrentProgress", &StarProgressPanel::CurrentProgress)
        .Count(100)
        .Method("ResetProgress", &StarProgressPanel::ResetProgress)
        .Method("IncreaseProgress", &StarProgressPanel::IncreaseProgress)
        .Method("DecreaseProgress", &StarProgressPanel::DecreaseProgress);
}

void StarProgressPanel::Awake() {
    ResetProgress();
}

void StarProgressPanel::ResetProgress() {
    // Rebuilds even when the length is unchanged, so the row is always made of new objects.
    Rebuild();
    CurrentProgress = 0;
    Refresh();
}

void StarProgressPanel::IncreaseProgress() {
    // The inner max keeps the upper bound from falling below 0 when TargetStars is negative,
    // because std::clamp is undefined with crossed bounds.
    CurrentProgress = std::clamp(CurrentProgress + 1, 0, std::max(TargetStars, 0));
    Refresh();
    // Raised after the redraw, so listeners already see the full row.
    if (CurrentProgress == TargetStars) onTargetReached.Invoke();
}

void StarProgressPanel::DecreaseProgress() {
    CurrentProgress = std::clamp(CurrentProgress - 1, 0, std::max(TargetStars, 0));
    Refresh();
}

// Returns null when there is no template. Rebuild stores that null too, so both lists keep one
// entry per star and Refresh does not take the row for one of the wrong length.
SceneObject* StarProgressPanel::Spawn(const TemplateRef& templ, int number) {
    if (!templ) {
        LogSink::Error("StarProgressPanel on '" + Name() + "': no star template to show star " +
                       std::to_string(number));
        return nullptr;
    }
    SceneObject* star = Instantiate(*templ.Get(), starsParent.Get());
    if (star) star->SetName("Star " + std::to_string(number));
    return star;
}

void StarProgressPanel::Rebuild() {
    // Emptied before the parent is checked: without a parent the lists stay empty, and the next
    // Refresh with a positive TargetStars tries again.
    _initialStars.clear();
    _completedStars.clear();
    Transform* parent = starsParent.Get();
    if (!parent) {
        LogSink::Error("StarProgressPanel on '" + Name() + "': no starsParent for the star row");
        return;
    }
    // At once, not at the end of the frame: the layout group must count only the new row.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) DestroyImmediate(parent->GetChild(i)->Owner());
    // The two stars of a pair are created one after the other, so whichever of them shows holds
    // the same place in the row.
    for (int i = 1; i <= TargetStars; ++i) {
        _initialStars.push_back(Spawn(initialStarTemplate, i));
        SceneObject* filled = Spawn(completedStarTemplate, i);
        if (filled) filled->SetActive(false);
        _completedStars.push_back(filled);
    }
}

void StarProgressPanel::Refresh() {
    auto size = static_cast<size_t>(std::max(TargetStars, 0));
    if (_initialStars.size() != size || _completedStars.size() != size) Rebuild();
    for (size_t k = 0; k < _initialStars.size() && k < _completedStars.size(); ++k) {
        // k counts from 0, so with 2 of 3 stars earned, positions 0 and 1 show the filled star and
        // position 2 the empty one.
        bool earned = static_cast<int>(k) < CurrentProgress;
        if (SceneObject* empty = _initialStars[k].Get()) empty->SetActive(!earned);
        if (SceneObject* filled = _completedStars[k].Get()) filled->SetActive(earned);
    }
}
