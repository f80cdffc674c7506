#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"

// A row of stars that fill as the child makes progress. Each position holds an empty and a
// filled star side by side under `starsParent` (a layout group), and exactly one of the two shows.
class StarProgressPanel : public Component {
public:
    int TargetStars = 0;
    ::Event<> onTargetReached;
    TemplateRef initialStarTemplate;
    TemplateRef completedStarTemplate;
    Ref<Transform> starsParent;
    // Stars earned. Writing it does not redraw the row; the next change of progress does.
    int CurrentProgress = 0;

    void Awake() override;

    // After changing TargetStars: a fresh row of empty stars.
    void ResetProgress();
    // At the goal it stays there and raises onTargetReached again.
    void IncreaseProgress();
    void DecreaseProgress();

    const std::vector<Ref<SceneObject>>& InitialStars() const { return _initialStars; }
    const std::vector<Ref<SceneObject>>& CompletedStars() const { return _completedStars; }

    static void Reflect(ClassBuilder<StarProgressPanel>& t);

private:
    void Rebuild();
    void Refresh();
    SceneObject* Spawn(const TemplateRef& templ, int number);

    std::vector<Ref<SceneObject>> _initialStars;
    std::vector<Ref<SceneObject>> _completedStars;
};
