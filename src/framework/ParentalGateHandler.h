#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Button;
class UIText;

// The birth-year gate in front of everything that leaves the child's part of the app. An adult
// enters a year on the number pad; only an age from MinAge to MaxAge lets the action through,
// 0.52 s after the answer, once the gate has slid away.
//
// A wrong year keeps the gate open: it says "Not quite, try again" and locks its keys for a time
// that doubles with every wrong answer in a row (firstLockSeconds up to maxLockSeconds), shown
// in words for the grown-up. A right answer resets it. The count and the end of the lock are
// stored, so closing the app does not skip the wait. A child who mashes the keys gets a few
// tries an hour instead of one in a hundred.
class ParentalGateHandler : public Component {
public:
    Ref<SceneObject> parentalGate;
    std::vector<Ref<UIText>> inputTexts;    // the digit slots, in reading order
    std::vector<Ref<Button>> inputButtons;  // the keys; a key's first child carries its label
    Ref<UIText> messageText;                // the line that asks, and says what went wrong
    float firstLockSeconds = 2;
    float maxLockSeconds = 300;
    static constexpr int MinAge = 21;
    static constexpr int MaxAge = 115;
    static constexpr float Duration = 0.52f;
    static constexpr const char* AskText = "Enter your year of birth";
    static constexpr const char* WrongText = "Not quite, try again";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowParentalGate(std::function<void()> onAccessGranted);
    void OnButtonClicked(int number);
    void HideParentalGate();
    // The delayed consequences of an answer, called by name.
    void OnCorrectAns();
    void LateParentalFalse();

    // The slots as entered ("19-5"), for tests and the log.
    std::string EnteredText() const;
    // Seconds until the keys take presses again (0: they do now).
    float LockSecondsLeft() const { return _lockLeft; }
    int WrongAnswersInARow() const { return _fails; }
    // How long the keys stay locked after the n-th wrong answer in a row.
    float LockSecondsAfter(int wrongAnswers) const;

    static void Reflect(ClassBuilder<ParentalGateHandler>& t);

private:
    void ResetGate();
    void Validate(const std::string& entered);
    void Refuse(const char* why);
    void SetVisibility(bool show);
    void ShowMessage();
    void SetKeysLocked(bool locked);
    void StoreLock();
    void RestoreLock();

    std::function<void()> _onAccessGranted;
    // Taken at a passing answer, so a gate shown again meanwhile cannot change what it lets through.
    std::function<void()> _grantedAction;
    bool _answered = false;  // a right answer is on its way out
    int _fails = 0;
    float _lockLeft = 0;
    int _shownSeconds = -1;  // the whole seconds the message shows now
};
