#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class RectTransform;
class ScrollRect;
class SpriteAtlas;

// The conversation with the dinosaur, shared by the chat activity and the chat tab. The child
// posts a picture (`dinoA` bubble); the dinosaur answers (`dinoB` bubble) with a waiting
// indicator that gives way, after a short delay, to a random picture with a pop, a sound and a
// burst. The chat opens with one answer.
//
// Who answers a post: if no answer is being shown, the post starts one at once (after a random
// 0.1 to 0.9 s); half a second after every post a check answers if the child still posted
// last. `addReply` says an answer has been made since the child's last post, and is cleared
// only after the post has tried to answer, so a post that follows an answer made by the
// opening or by a check is answered by its check, and a post that follows an answer it made
// itself is answered at once again.
class DinoChat : public Component {
public:
    AudioClipPtr messageSound;
    AudioClipPtr replySound;
    Color _upperPanelColor = Color::Hex(0x3DDC97);
    TemplateRef dinoA;
    TemplateRef dinoB;
    Ref<ScrollRect> scrollRect;
    Ref<Transform> content;
    Ref<RectTransform> chatContentParent;
    Ref<RectTransform> chatViewPort;
    // The pictures "C_OBJ_0", "C_OBJ_1", ..., by the atlas's content path.
    std::string objectAtlas;
    bool sendingReply = false;
    std::string recentDino;
    float endScrollVal = 0;
    float scrollSpeed = 0.5f;
    TemplateRef _explosionEffectreply;
    bool addReply = false;

    static constexpr const char* dinoAString = "Dino_A";
    static constexpr const char* dinoBString = "Dino_B";
    static constexpr const char* OBJECT_NAME = "C_OBJ_";

    void AddMessage(int emojiIndex);
    void CheckForLastReply();
    Routine AddReply(float delay);
    void ScrollChatContent();

    int PictureCount() const;
    // Bubbles in the history, and how many of them are the dinosaur's.
    int BubbleCount() const;
    int ReplyCount() const { return _replies; }
    int RevealedReplyCount() const { return _revealed; }

    static void Reflect(ClassBuilder<DinoChat>& t);

protected:
    void LoadPictures();
    void StartReply(float delay);
    // The picker strip starts scrolled to its end and comes back into view when the chat opens.
    void SetUpPicker();
    virtual void PlayReplySounds() = 0;
    virtual void PlayMessageSound();

private:
    std::shared_ptr<SpriteAtlas> _pictures;
    int _replies = 0;
    int _revealed = 0;
};
