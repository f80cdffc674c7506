/*
 * Asks for a birth year on a digit pad and runs a stored action only when the resulting age is in
 * range. ShowParentalGate stores the action and resets the slots; OnButtonClicked fills them and
 * calls Validate when the last is full. A pass claims touches, slides the gate out and lets
 * OnCorrectAns run the action after Duration. A failure goes to Refuse, which locks the keys for a
 * growing time that Update counts down. The failure count and lock end are kept in Preferences, so
 * both survive a restart.
 */
#include "framework/ParentalGateHandler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "framework/CommonCanvasHandler.h"
#include "framework/GameConstants.h"
#include "framework/Log.h"
#include "framework/PluginManager.h"
#include "framework/PreferenceKeys.h"
#include "framework/TouchBlockHandler.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Time.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

void ParentalGateHandler::Reflect(ClassBuilder<ParentalGateHandler>& t) {
    t.Field("parentalGate", &ParentalGateHandler::parentalGate)
        .Field("inputTexts", &ParentalGateHandler::inputTexts)
        .Field("inputButtons", &ParentalGateHandler::inputButtons)
        .Field("messageText", &ParentalGateHandler::messageText)
        .Field("firstLockSeconds", &ParentalGateHandler::firstLockSeconds)
        .Field("maxLockSeconds", &ParentalGateHandler::maxLockSeconds)
        .Method("OnButtonClicked", &ParentalGateHandler::OnButtonClicked)
        .Method("HideParentalGate", &ParentalGateHandler::HideParentalGate)
        .Method("OnCorrectAns", &ParentalGateHandler::OnCorrectAns)
        .Method("LateParentalFalse", &ParentalGateHandler::LateParentalFalse);
}

namespace {
// Both the text shown in an unfilled slot and the mark by which OnButtonClicked finds a free one.
constexpr const char* Empty = "-";

void PlaySound(CommonSound sound) {
    if (PluginManager* pm = PluginManager::Instance()) pm->PlaySound(sound);
}
TouchBlockHandler* Blocker() {
    PluginManager* pm = PluginManager::Instance();
    return pm ? pm->_touchBlockHandler.Get() : nullptr;
}
// Wall-clock seconds: a lock must outlast a restart, which the frame clock does not see.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

void ParentalGateHandler::SetVisibility(bool show) {
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance())
        c->SetVisibility(show ? PanelVisibility::Show : PanelVisibility::Hide, parentalGate.Get());
}

void ParentalGateHandler::Start() {
    if (parentalGate) {
        if (SceneObject* close = parentalGate->FindChild("CloseButton"))
            if (auto* button = close->GetComponent<Button>())
                button->onClick.AddListener(this, [this] { HideParentalGate(); });
        if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->InitPanel(parentalGate.Get());
    }
    for (auto& slot : inputTexts)
        if (slot) slot->SetText(Empty);
    for (size_t k = 0; k < inputButtons.size(); ++k) {
        Button* key = inputButtons[k].Get();
        if (!key) continue;
        // Keys run 1 to 9 and then 0: index 0 gives 1, index 8 gives 9, and index 9 gives 10 % 10
        // = 0.
        int digit = static_cast<int>((k + 1) % 10);
        if (key->Owner()->ChildCount() > 0)
            if (auto* label = key->Owner()->Child(0)->GetComponent<UIText>())
                label->SetText(std::to_string(digit));
        key->onClick.AddListener(this, [this, digit] { OnButtonClicked(digit); });
    }
    // Must come before ResetGate, which reads _lockLeft to decide whether the keys start locked.
    RestoreLock();
    ResetGate();
}

void ParentalGateHandler::OnDestroy() {
    // A claim left behind by a destroyed gate would keep touches blocked.
    if (TouchBlockHandler* b = Blocker()) b->Release(this);
}

// The lock doubles with each wrong answer up to a cap. With firstLockSeconds 30 and maxLockSeconds
// 300, answers 1 to 4 give 30, 60, 120 and 240, and the fifth gives 480, cut to 300. The exponent
// stops at 30 to keep the power finite, and a maximum below the first lock is raised to it. A
// firstLockSeconds of zero or less turns locking off.
float ParentalGateHandler::LockSecondsAfter(int wrongAnswers) const {
    if (wrongAnswers <= 0 || firstLockSeconds <= 0) return 0;
    float lock = firstLockSeconds * std::pow(2.f, static_cast<float>(std::min(wrongAnswers - 1, 30)));
    return std::min(lock, std::max(maxLockSeconds, firstLockSeconds));
}

void ParentalGateHandler::StoreLock() {
    Preferences& prefs = Preferences::Shared();
    prefs.SetInt(PreferenceKeys::ParentalGateFails, _fails);
    // Stores the moment the lock ends, not the time left, so time spent with the app closed counts
    // too. With _lockLeft at 0 the end is now, which restores as no lock.
    prefs.SetString(PreferenceKeys::ParentalGateLockEnd, std::to_string(WallSeconds() + _lockLeft));
}

void ParentalGateHandler::RestoreLock() {
    Preferences& prefs = Preferences::Shared();
    // Read before the lock end, because the clamp below takes its upper limit from _fails. A
    // negative stored count becomes 0.
    _fails = std::max(0, prefs.GetInt(PreferenceKeys::ParentalGateFails, 0));
    _lockLeft = 0;
    const std::string end = prefs.GetString(PreferenceKeys::ParentalGateLockEnd, "");
    if (end.empty()) return;
    char* stop = nullptr;
    double at = std::strtod(end.c_str(), &stop);
    // Text that doesn't start with a number leaves the keys unlocked, like a missing entry.
    if (stop == end.c_str()) return;
    // A clock set back must not lock the keys for longer than the lock itself.
    _lockLeft = static_cast<float>(
        std::clamp(at - WallSeconds(), 0.0, static_cast<double>(LockSecondsAfter(_fails))));
}

void ParentalGateHandler::SetKeysLocked(bool locked) {
    for (auto& key : inputButtons)
        if (key) key->SetInteractable(!locked);
}

void ParentalGateHandler::ShowMessage() {
    if (!messageText) return;
    if (_lockLeft <= 0) {
        _shownSeconds = -1;
        // After a lock runs out the wrong-answer text stays, since _fails is cleared only by a
        // correct answer.
        messageText->SetText(_fails > 0 ? std::string(WrongText) : std::string(AskText));
        return;
    }
    int seconds = static_cast<int>(std::ceil(_lockLeft));
    // Update calls this every frame of a lock; the text is rebuilt only when the whole second
    // changes.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    std::string wait =
        seconds >= 60 ? std::to_string((seconds + 59) / 60) + " min" : std::to_string(seconds) + " s";
    messageText->SetText(std::string(WrongText) + "\nThe keys wait " + wait);
}

void ParentalGateHandler::Update() {
    if (_lockLeft <= 0) return;
    // Unscaled time keeps the countdown running when game time is slowed or paused.
    _lockLeft = std::max(0.f, _lockLeft - Time::UnscaledDeltaTime());
    if (_lockLeft <= 0) SetKeysLocked(false);
    ShowMessage();
}

// Clears the entry but not _fails or _lockLeft, so closing and reopening the gate doesn't lift a
// lock.
void ParentalGateHandler::ResetGate() {
    for (auto& slot : inputTexts)
        if (slot) slot->SetText(Empty);
    _answered = false;
    SetKeysLocked(_lockLeft > 0);
    ShowMessage();
    if (TouchBlockHandler* b = Blocker()) b->Release(this);
}

void ParentalGateHandler::ShowParentalGate(std::function<void()> onAccessGranted) {
    // Replaces any earlier action. GameConstants::isParentalGateOpen is not raised here, though
    // the closing paths below clear it.
    _onAccessGranted = std::move(onAccessGranted);
    ResetGate();
    SetVisibility(true);
}

std::string ParentalGateHandler::EnteredText() const {
    std::string s;
    // A missing slot adds "-", so an entry such as "19-4" stops parsing after 19 and Validate
    // refuses it.
    for (auto& slot : inputTexts) s += slot ? slot->GetText() : Empty;
    return s;
}

void ParentalGateHandler::OnButtonClicked(int number) {
    // Keys answer only on a gate that is up, not answered, not locked: a press that lands while
    // the gate slides away (the blocker lifted by someone else, a click from code) or during
    // the lock changes nothing.
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    // Without a canvas handler the visibility test is skipped and the other two conditions decide.
    if (_answered || _lockLeft > 0 || (canvas && !canvas->IsShown(parentalGate.Get()))) return;
    PlaySound(CommonSound::ButtonClick);
    UIText* free = nullptr;
    for (auto& slot : inputTexts)
        if (slot && slot->GetText() == Empty) {
            free = slot.Get();
            break;
        }
    if (!free) return;
    free->SetText(std::to_string(number));
    // Any slot still free ends the press here, so only the key that fills the last one leads to
    // Validate.
    for (auto& slot : inputTexts)
        if (slot && slot->GetText() == Empty) return;
    Validate(EnteredText());
}

void ParentalGateHandler::Validate(const std::string& entered) {
    int year = 0;
    auto [end, ec] = std::from_chars(entered.data(), entered.data() + entered.size(), year);
    // The whole entry has to be a number; from_chars stops at the first other character, and then
    // end falls short of the text's end.
    if (entered.empty() || ec != std::errc() || end != entered.data() + entered.size()) {
        Log::PrintError("Unable to parse dob!");
        return Refuse("unparsable");
    }
    // Only the year is known, so the age is a plain difference: 1990 entered in 2024 gives 34.
    // MinAge and MaxAge themselves both pass.
    int age = DeviceInfo::CurrentYear() - year;
    if (age < MinAge || age > MaxAge) {
        Log::Print("Access denied!");
        return Refuse("wrong");
    }
    Log::Print("Access granted!");
    _answered = true;
    _fails = 0;
    _lockLeft = 0;
    StoreLock();
    // Copied apart from _onAccessGranted, so a ShowParentalGate call during the slide-out can't
    // swap the action already granted.
    _grantedAction = _onAccessGranted;
    // Nothing may be pressed between the slide-out and the action it lets through.
    if (TouchBlockHandler* b = Blocker()) b->Claim(this, TouchClaimKind::Gate);
    // The method is given by name, so the string must match the one registered in Reflect.
    Invoke("OnCorrectAns", Duration);
    SetVisibility(false);
}

void ParentalGateHandler::Refuse(const char*) {
    PlaySound(CommonSound::Error);
    // The count rises before the lock is computed from it, and both are stored at once, so
    // quitting during the lock doesn't undo them.
    ++_fails;
    _lockLeft = LockSecondsAfter(_fails);
    StoreLock();
    for (auto& slot : inputTexts)
        if (slot) slot->SetText(Empty);
    SetKeysLocked(_lockLeft > 0);
    // No countdown shows -1, so the message is rewritten even if the new lock starts at the number
    // last shown.
    _shownSeconds = -1;
    ShowMessage();
}

void ParentalGateHandler::OnCorrectAns() {
    // The gate's slide-out ends 20 ms before this on paper, but one long frame can hold both; it
    // must be over (background and blocker released) before the action may show its own panel.
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->CompleteAnimations();
    if (TouchBlockHandler* b = Blocker()) b->Release(this);
    _answered = false;
    // Moved out and cleared before the call, so an action that opens the gate again finds no old
    // grant in the field.
    std::function<void()> action = std::move(_grantedAction);
    _grantedAction = nullptr;
    if (action) action();
    GameConstants::isParentalGateOpen = false;
}

void ParentalGateHandler::LateParentalFalse() {
    GameConstants::isParentalGateOpen = false;
}

void ParentalGateHandler::HideParentalGate() {
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    // Once an answer has passed, closing is ignored and the pending action still runs. Otherwise
    // the stored action is simply never called, and a running lock keeps counting down in Update.
    if (_answered || (canvas && !canvas->IsShown(parentalGate.Get()))) return;
    PlaySound(CommonSound::ButtonClick);
    GameConstants::isParentalGateOpen = false;
    SetVisibility(false);
}
