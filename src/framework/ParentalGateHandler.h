#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

class Button;
class UIText;

// The birth-year gate in front of everything that leaves the child's part of the app. An adult
// enters a year on the number pad; only an age from MinAge to MaxAge lets the action through,
// 0.52 s after the answer, once the gate has slid away.
class ParentalGateHandler : public Component {
public:
    Ref<SceneObject> parentalGate;
    std::vector<Ref<UIText>> inputTexts;    // the digit slots, in reading order
    std::vector<Ref<Button>> inputButtons;  // the keys; a key's first child carries its label
    static constexpr int MinAge = 21;
    static constexpr int MaxAge = 115;
    static constexpr float Duration = 0.52f;

    void Start() override;

    void ShowParentalGate(std::function<void()> onAccessGranted);
    void OnButtonClicked(int number);
    void HideParentalGate();
    // The delayed consequences of an answer, called by name.
    void OnCorrectAns();
    void LateParentalFalse();

    // The slots as entered ("19-5"), for tests and the log.
    std::string EnteredText() const;

    static void Reflect(ClassBuilder<ParentalGateHandler>& t);

private:
    void ResetGate();
    void Validate(const std::string& entered);
    void SetVisibility(bool show);

    std::function<void()> _onAccessGranted;
    // Taken at a passing answer, so a gate shown again meanwhile cannot change what it lets through.
    std::function<void()> _grantedAction;
};
