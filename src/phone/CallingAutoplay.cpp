#include "phone/CallingAutoplay.h"

#include <cstring>

#include "autoplay/AutoplayFinger.h"
#include "phone/AnimalCalling_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
Routine TapButton(Button* b) {
    if (auto* r = b ? dynamic_cast<RectTransform*>(b->GetTransform()) : nullptr)
        co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(r));
}
}  // namespace

void CallingAutoplay::Reflect(ClassBuilder<CallingAutoplay>& t) {
    t.Base<TabAutoplayHook>()
        .Field("calling", &CallingAutoplay::calling)
        .Field("keys", &CallingAutoplay::keys)
        .Field("callButton", &CallingAutoplay::callButton)
        .Field("endButton", &CallingAutoplay::endButton);
}

Routine CallingAutoplay::Play() {
    if (!calling || keys.size() != 10) {
        why = "the calling tab's pad is not wired";
        co_return;
    }
    for (int digit : {5, 5, 5, 1, 2, 3, 4}) {
        co_await TapButton(keys[static_cast<size_t>(digit)].Get());
        co_await Wait::Seconds{0.3f};
    }
    if (!calling || calling->dialledNumberCounter != 7) {
        why = "the pad took " + std::to_string(calling ? calling->dialledNumberCounter : 0) + " digits of 7";
        co_return;
    }
    co_await TapButton(callButton.Get());
    float until = Time::Now() + 10;
    while (calling && std::strcmp(calling->CallState(), "talking") != 0 && Time::Now() < until)
        co_await Wait::NextFrame{};
    if (!calling || !calling->InCall()) {
        why = "nobody answered the call";
        co_return;
    }
    LogSink::Info("autoplay: Animal_" + std::to_string(calling->CurrentAnimal()) + " answered");
    // Long enough for the hello and a first animal sound.
    co_await Wait::Seconds{4.f};
    co_await TapButton(endButton.Get());
    co_await Wait::Seconds{0.5f};
    if (!calling || calling->InCall()) {
        why = "the end button did not end the call";
        co_return;
    }
    played = true;
}
