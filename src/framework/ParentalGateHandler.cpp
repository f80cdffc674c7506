#include "framework/ParentalGateHandler.h"

#include <charconv>

#include "framework/CommonCanvasHandler.h"
#include "framework/GameConstants.h"
#include "framework/Log.h"
#include "framework/PluginManager.h"
#include "platform/core/ClassDB.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

void ParentalGateHandler::Reflect(ClassBuilder<ParentalGateHandler>& t) {
    t.Field("parentalGate", &ParentalGateHandler::parentalGate)
        .Field("inputTexts", &ParentalGateHandler::inputTexts)
        .Field("inputButtons", &ParentalGateHandler::inputButtons)
        .Method("OnButtonClicked", &ParentalGateHandler::OnButtonClicked)
        .Method("HideParentalGate", &ParentalGateHandler::HideParentalGate)
        .Method("OnCorrectAns", &ParentalGateHandler::OnCorrectAns)
        .Method("LateParentalFalse", &ParentalGateHandler::LateParentalFalse);
}

namespace {
constexpr const char* Empty = "-";

void PlaySound(CommonSound sound) {
    if (PluginManager* pm = PluginManager::Instance()) pm->PlaySound(sound);
}
void BlockTouch(bool value) {
    if (PluginManager* pm = PluginManager::Instance()) pm->BlockTouch(value);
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
        int digit = static_cast<int>((k + 1) % 10);
        if (key->Owner()->ChildCount() > 0)
            if (auto* label = key->Owner()->Child(0)->GetComponent<UIText>())
                label->SetText(std::to_string(digit));
        key->onClick.AddListener(this, [this, digit] { OnButtonClicked(digit); });
    }
    ResetGate();
}

void ParentalGateHandler::ResetGate() {
    for (auto& slot : inputTexts)
        if (slot) slot->SetText(Empty);
    BlockTouch(false);
}

void ParentalGateHandler::ShowParentalGate(std::function<void()> onAccessGranted) {
    _onAccessGranted = std::move(onAccessGranted);
    ResetGate();
    SetVisibility(true);
}

std::string ParentalGateHandler::EnteredText() const {
    std::string s;
    for (auto& slot : inputTexts) s += slot ? slot->GetText() : Empty;
    return s;
}

void ParentalGateHandler::OnButtonClicked(int number) {
    PlaySound(CommonSound::ButtonClick);
    UIText* free = nullptr;
    for (auto& slot : inputTexts)
        if (slot && slot->GetText() == Empty) {
            free = slot.Get();
            break;
        }
    // Only the press that fills the last slot answers: a press after that (a touch that got past
    // the blocker) must not schedule a second consequence.
    if (!free) return;
    free->SetText(std::to_string(number));
    for (auto& slot : inputTexts)
        if (slot && slot->GetText() == Empty) return;
    Validate(EnteredText());
    BlockTouch(true);
}

void ParentalGateHandler::Validate(const std::string& entered) {
    int year = 0;
    auto [end, ec] = std::from_chars(entered.data(), entered.data() + entered.size(), year);
    if (entered.empty() || ec != std::errc() || end != entered.data() + entered.size()) {
        // Refused like a wrong year, so the gate's flag is cleared and the home screen answers again.
        Log::PrintError("Unable to parse dob!");
        PlaySound(CommonSound::Error);
        Invoke("LateParentalFalse", Duration);
    } else {
        int age = DeviceInfo::CurrentYear() - year;
        if (age >= MinAge && age <= MaxAge) {
            Log::Print("Access granted!");
            _grantedAction = _onAccessGranted;
            Invoke("OnCorrectAns", Duration);
        } else {
            Log::Print("Access denied!");
            PlaySound(CommonSound::Error);
            Invoke("LateParentalFalse", Duration);
        }
    }
    SetVisibility(false);
}

void ParentalGateHandler::OnCorrectAns() {
    // The gate's slide-out ends 20 ms before this on paper, but one long frame can hold both; it
    // must be over (background and blocker released) before the action may show its own panel.
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->CompleteAnimations();
    std::function<void()> action = std::move(_grantedAction);
    _grantedAction = nullptr;
    if (action) action();
    GameConstants::isParentalGateOpen = false;
}

void ParentalGateHandler::LateParentalFalse() {
    GameConstants::isParentalGateOpen = false;
}

void ParentalGateHandler::HideParentalGate() {
    PlaySound(CommonSound::ButtonClick);
    GameConstants::isParentalGateOpen = false;
    SetVisibility(false);
}
