#include "phone/ChatAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "phone/DinoChat.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void ChatAutoplay::Reflect(ClassBuilder<ChatAutoplay>& t) {
    t.Base<TabAutoplayHook>().Field("chat", &ChatAutoplay::chat).Field("pictures", &ChatAutoplay::pictures);
}

Routine ChatAutoplay::Play() {
    if (!chat || pictures.size() < 3) {
        why = "the chat's picker is not wired";
        co_return;
    }
    // The picker slides into view as the chat opens.
    co_await Wait::Seconds{3.5f};
    int before = chat->ReplyCount();
    for (size_t i = 0; i < 3; ++i) {
        if (auto* r = pictures[i] ? dynamic_cast<RectTransform*>(pictures[i]->GetTransform()) : nullptr)
            co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(r));
        co_await Wait::Seconds{1.5f};
    }
    float until = Time::Now() + 5;
    while (chat && chat->RevealedReplyCount() < before + 3 && Time::Now() < until) co_await Wait::NextFrame{};
    if (!chat || chat->RevealedReplyCount() < before + 3) {
        why = "the dinosaur answered " + std::to_string(chat ? chat->RevealedReplyCount() - before : 0) +
              " of 3 posts";
        co_return;
    }
    LogSink::Info("autoplay: the dinosaur answered " + std::to_string(chat->RevealedReplyCount() - before) +
                  " posts; " + std::to_string(chat->BubbleCount()) + " bubbles in the chat");
    played = true;
}
