#include "phone/DinoChat.h"

#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"

namespace {
// A bubble's picture: its first child's first child.
SceneObject* Picture(SceneObject* bubble) {
    if (!bubble || bubble->ChildCount() == 0) return nullptr;
    SceneObject* frame = bubble->Child(0);
    return frame->ChildCount() > 0 ? frame->Child(0) : nullptr;
}

void ShowPicture(SceneObject* picture, const std::shared_ptr<SpriteAtlas>& atlas, int n) {
    UIImage* image = picture ? picture->GetComponent<UIImage>() : nullptr;
    if (!image || !atlas) return;
    if (auto sprite = atlas->GetSprite(std::string(DinoChat::OBJECT_NAME) + std::to_string(n)))
        image->sprite = sprite;
    else
        LogSink::Error("DinoChat: the pictures atlas " + atlas->Path() + " has no " + DinoChat::OBJECT_NAME +
                       std::to_string(n));
}
}  // namespace

void DinoChat::Reflect(ClassBuilder<DinoChat>& t) {
    t.Field("messageSound", &DinoChat::messageSound)
        .Field("replySound", &DinoChat::replySound)
        .Field("_upperPanelColor", &DinoChat::_upperPanelColor)
        .Field("dinoA", &DinoChat::dinoA)
        .Field("dinoB", &DinoChat::dinoB)
        .Field("scrollRect", &DinoChat::scrollRect)
        .Field("content", &DinoChat::content)
        .Field("chatContentParent", &DinoChat::chatContentParent)
        .Field("chatViewPort", &DinoChat::chatViewPort)
        .Field("objectAtlas", &DinoChat::objectAtlas)
        .Field("scrollSpeed", &DinoChat::scrollSpeed)
        .Field("_explosionEffectreply", &DinoChat::_explosionEffectreply)
        .Method("AddMessage", &DinoChat::AddMessage)
        .Method("CheckForLastReply", &DinoChat::CheckForLastReply)
        .Method("ScrollChatContent", &DinoChat::ScrollChatContent);
}

void DinoChat::LoadPictures() {
    if (!_pictures && !objectAtlas.empty()) _pictures = SpriteAtlas::Load(objectAtlas);
}

int DinoChat::PictureCount() const {
    return _pictures ? static_cast<int>(_pictures->SpriteCount()) : 0;
}

int DinoChat::BubbleCount() const {
    return content ? content->ChildCount() : 0;
}

void DinoChat::PlayMessageSound() {
    ShellServices::PlaySound(messageSound);
}

void DinoChat::AddMessage(int emojiIndex) {
    recentDino = dinoAString;
    if (dinoA && content) {
        SceneObject* bubble = Instantiate(*dinoA.Get(), content.Get());
        if (SceneObject* picture = Picture(bubble)) {
            ShowPicture(picture, _pictures, emojiIndex);
            Tween::Scale(picture->GetTransform(), Vector3(1, 1, 1), 0.3f);
        }
    }
    PlayMessageSound();
    if (!sendingReply) StartReply(Random::Range(0.1f, 0.9f));
    Invoke("CheckForLastReply", 0.5f);
    addReply = false;
}

void DinoChat::CheckForLastReply() {
    if (recentDino == dinoAString) StartReply(0.3f);
}

void DinoChat::StartReply(float delay) {
    // A check that fires while the chat is hidden waits for the next post instead.
    if (!Owner()->ActiveInHierarchy()) return;
    StartRoutine(AddReply(delay));
}

Routine DinoChat::AddReply(float delay) {
    if (addReply) co_return;
    addReply = true;
    sendingReply = true;
    recentDino = dinoBString;
    Ref<SceneObject> bubble = dinoB && content ? Instantiate(*dinoB.Get(), content.Get()) : nullptr;
    ++_replies;
    SceneObject* picture = Picture(bubble.Get());
    ShowPicture(picture, _pictures, Random::Range(0, PictureCount()));
    Ref<SceneObject> shown = picture;
    if (ScrollRect* scroll = scrollRect.Get())
        Tween::To(
            scroll, [s = Ref<ScrollRect>(scroll)] { return s ? s->VerticalNormalizedPosition() : 0.f; },
            [s = Ref<ScrollRect>(scroll)](float v) {
                if (s) s->SetVerticalNormalizedPosition(v);
            },
            0.f, 0.5f);
    co_await Wait::Seconds{delay};
    if (SceneObject* p = shown.Get()) {
        SceneObject* frame = p->GetTransform()->Parent() ? p->GetTransform()->Parent()->Owner() : nullptr;
        if (frame && frame->ChildCount() > 1) frame->Child(1)->SetActive(false);
        p->SetActive(true);
        Tween::Scale(p->GetTransform(), Vector3(1, 1, 1), 0.15f);
        // At the picture, turned as the effect's own template is.
        if (_explosionEffectreply)
            if (SceneObject* burst = Instantiate(*_explosionEffectreply.Get())) {
                burst->GetTransform()->SetPosition(p->GetTransform()->Position());
                Destroy(burst, 2.f);
            }
    }
    ++_revealed;
    PlayReplySounds();
    co_await Wait::Seconds{0.1f};
    sendingReply = false;
}

void DinoChat::SetUpPicker() {
    RectTransform* strip = chatContentParent.Get();
    RectTransform* window = chatViewPort.Get();
    if (!strip || !window) return;
    endScrollVal = strip->Size().x - window->Size().x;
    strip->SetAnchoredPosition({-endScrollVal, strip->AnchoredPosition().y});
}

void DinoChat::ScrollChatContent() {
    RectTransform* strip = chatContentParent.Get();
    if (!strip) return;
    endScrollVal = std::fabs(endScrollVal) / 1000.f;
    Tween::AnchorMoveX(strip, 0, endScrollVal / scrollSpeed);
}
