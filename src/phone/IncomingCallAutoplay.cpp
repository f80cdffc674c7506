/*
 * Plays one incoming call from start to finish: waits for a ring, taps the answer button, lets the
 * call run for a few seconds, taps the end button. After each tap the manager's own state is
 * checked, not the button, so a tap that had no effect is noticed. Each early exit leaves its
 * reason in `why`; `played` is set only once every check has passed.
 */
#include "phone/IncomingCallAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "phone/ReceiveCalling_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
// A missing button, or one without a RectTransform, is skipped silently; the state check after the
// tap then reports the failure.
Routine TapButton(Button* b) {
    if (auto* r = b ? dynamic_cast<RectTransform*>(b->GetTransform()) : nullptr)
        co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(r));
}
}  // namespace

void IncomingCallAutoplay::Reflect(ClassBuilder<IncomingCallAutoplay>& t) {
    t.Base<TabAutoplayHook>()
        .Field("incoming", &IncomingCallAutoplay::incoming)
        .Field("answerButton", &IncomingCallAutoplay::answerButton)
        .Field("endButton", &IncomingCallAutoplay::endButton);
}

Routine IncomingCallAutoplay::Play() {
    if (!incoming) {
        why = "there is no incoming-call service";
        co_return;
    }
    // Ten seconds beyond a full countdown: with the default timer of 30 the wait gives up after 40
    // seconds.
    float until = Time::Now() + incoming->defaultRecieveCallTimer + 10;
    while (incoming && !incoming->IsRinging() && Time::Now() < until) co_await Wait::NextFrame{};
    // The loop also ends on the deadline or when the manager is gone, so the ring has to be
    // checked again here.
    if (!incoming || !incoming->IsRinging()) {
        why = "no animal rang";
        co_return;
    }
    LogSink::Info("autoplay: Animal_" + std::to_string(incoming->CurrentAnimal()) + " is ringing");
    co_await Wait::Seconds{1.5f};
    co_await TapButton(answerButton.Get());
    if (!incoming || !incoming->IsTalking()) {
        why = "the answer button did not answer";
        co_return;
    }
    LogSink::Info("autoplay: answered the incoming call");
    co_await Wait::Seconds{4.f};
    co_await TapButton(endButton.Get());
    co_await Wait::Seconds{0.5f};
    if (!incoming || incoming->IsTalking()) {
        why = "the end button did not end the call";
        co_return;
    }
    played = true;
}
