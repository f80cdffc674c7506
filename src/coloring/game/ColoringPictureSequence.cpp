/*
 * Shows the listed pictures one after another and ends with a celebration. Run loads and
 * instantiates each template, Wire connects whichever colouring kind it contains, and the
 * picture's own completion event sets _pictureDone, which Run polls. SelectColor keeps the chosen
 * paint in _colour, so it reaches a splash or tap picture on show at once and later ones through
 * Wire. _picture and _pictureDone also feed PictureReady, which the hand hint asks before
 * pointing.
 */
#include "coloring/game/ColoringPictureSequence.h"

#include <algorithm>

#include "coloring/ColoringManager.h"
#include "coloring/aids/ColoringHandHint.h"
#include "coloring/bynumber/ColorByNumberManager.h"
#include "coloring/splash/SplashColoring.h"
#include "coloring/tap/TapColoring.h"
#include "framework/AssetAddressHelper.h"
#include "framework/SoundManager.h"
#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/StarProgressPanel.h"

void ColoringPictureSequence::Reflect(ClassBuilder<ColoringPictureSequence>& t) {
    t.Field("pictureAddresses", &ColoringPictureSequence::pictureAddresses)
        .Field("contentParent", &ColoringPictureSequence::contentParent)
        .Field("palette", &ColoringPictureSequence::palette)
        .Field("stars", &ColoringPictureSequence::stars)
        .Field("music", &ColoringPictureSequence::music)
        .Field("tapSound", &ColoringPictureSequence::tapSound)
        .Field("pictureDoneSound", &ColoringPictureSequence::pictureDoneSound)
        .Field("secondsBeforeNext", &ColoringPictureSequence::secondsBeforeNext)
        .Method("SelectColor", &ColoringPictureSequence::SelectColor);
}

void ColoringPictureSequence::PlaySound(const AudioClipPtr& clip) {
    if (SoundManager* sounds = SoundManager::Instance(); sounds && clip) sounds->PlaySound(clip, false);
}

void ColoringPictureSequence::Start() {
    _music.Play(this, music);
    if (palette) {
        for (int i = 0; i < palette->ChildCount(); ++i)
            if (auto* b = palette->GetChild(i)->Owner()->GetComponent<Button>())
                b->onClick.AddListener(Ref<Object>(this), [this, i] { SelectColor(i); });
        // Chosen before Run starts, so _colour already holds the first paint when Wire hands it to
        // the first picture.
        SelectColor(0);
    }
    if (auto* hint = GetComponent<ColoringHandHint>())
        hint->target = [this]() -> std::optional<Vector3> {
            // PictureReady is false for a null _picture, which makes the dereference below valid.
            if (!PictureReady()) return std::nullopt;
            return _picture->GetTransform()->Position();
        };
    StartRoutine(Run());
}

void ColoringPictureSequence::OnDestroy() {
    _music.Stop();
}

// An index outside the palette changes nothing. A button without an image still gets its highlight
// but leaves _colour as it was.
void ColoringPictureSequence::SelectColor(int i) {
    if (!palette || i < 0 || i >= palette->ChildCount()) return;
    for (int j = 0; j < palette->ChildCount(); ++j) {
        Transform* b = palette->GetChild(j);
        if (b->ChildCount() > 0) b->GetChild(0)->Owner()->SetActive(j == i);
        if (j == i)
            if (auto* image = b->Owner()->GetComponent<UIImage>()) _colour = image->color;
    }
    PlaySound(tapSound);
    // Colour-by-number pictures are passed over here, as they bring their own colour buttons.
    if (SceneObject* p = _picture.Get())
        if (auto* splash = p->GetComponentInChildren<SplashColoring>())
            splash->CurrentBrushData.BrushColor = _colour;
    if (SceneObject* p = _picture.Get())
        if (auto* tap = p->GetComponentInChildren<TapColoring>()) tap->paintColor = _colour;
}

// False between pictures and from the moment one is done, so the hint has no target during the
// celebration. The kinds are tried in the same order as in Wire.
bool ColoringPictureSequence::PictureReady() const {
    SceneObject* p = _picture.Get();
    if (!p || _pictureDone) return false;
    if (auto* splash = p->GetComponentInChildren<SplashColoring>()) return splash->Loaded();
    // A numbered picture counts as ready once its engine has at least one region.
    if (auto* numbers = p->GetComponentInChildren<ColorByNumberManager>())
        return numbers->Engine() && numbers->Engine()->Regions().Count() > 0;
    if (auto* tap = p->GetComponentInChildren<TapColoring>()) return tap->Loaded();
    return false;
}

// Only the first kind found is wired. Completion handlers just set the flag, so the picture is
// destroyed later by Run and not from inside its own event.
void ColoringPictureSequence::Wire(SceneObject* picture) {
    if (auto* splash = picture->GetComponentInChildren<SplashColoring>()) {
        splash->CurrentBrushData.BrushColor = _colour;
        splash->OnPointerDown.AddListener(Ref<Object>(this), [this, splash](PaintSurface*) {
            // Every region hears the tap; one sound for it.
            if (!splash->Filling()) PlaySound(tapSound);
        });
        splash->OnFillComplete.AddListener(Ref<Object>(this), [this] { _pictureDone = true; });
    } else if (auto* numbers = picture->GetComponentInChildren<ColorByNumberManager>()) {
        numbers->OnCorrectColor.AddListener(Ref<Object>(this), [this] { PlaySound(tapSound); });
        numbers->OnIncorrectColor.AddListener(Ref<Object>(this), [] {
            if (GameScreenHandler* g = GameScreenHandler::Instance()) g->PlayWrongSound();
        });
        numbers->OnGameComplete.AddListener(Ref<Object>(this), [this] { _pictureDone = true; });
    } else if (auto* tap = picture->GetComponentInChildren<TapColoring>()) {
        tap->paintColor = _colour;
        tap->OnStamp.AddListener(Ref<Object>(this), [this] { PlaySound(tapSound); });
        tap->OnPictureDone.AddListener(Ref<Object>(this), [this] { _pictureDone = true; });
    } else {
        LogSink::Error("ColoringPictureSequence: picture '" + picture->Name() +
                       "' has no SplashColoring, ColorByNumberManager or TapColoring; it is skipped");
        // Lets the wait in Run end at once; no event would ever finish this picture.
        _pictureDone = true;
    }
}

Routine ColoringPictureSequence::Run() {
    AssetAddressHelper::Instance();  // made on first use; its locations come in a frame later
    co_await AssetAddressHelper::WaitForInit();
    for (const std::string& address : pictureAddresses) {
        // Declared inside the loop, so this reference to the template lasts until the picture has
        // been destroyed and is dropped before the next load.
        std::shared_ptr<Template> loaded;
        bool arrived = false;
        Ref<ColoringPictureSequence> self(this);
        auto wait = AssetAddressHelper::Instance()->LoadAsset<Template>(
            address,
            [self, &loaded, &arrived](std::shared_ptr<Template> t) {
                if (!self) return;
                loaded = std::move(t);
                arrived = true;
            },
            false);
        // A picture that can't be loaded is passed over without counting in _done or filling a
        // star.
        if (!wait) continue;  // the helper has named what is missing
        co_await Wait::Until([&arrived] { return arrived; });
        if (!loaded) {
            LogSink::Error("ColoringPictureSequence: picture '" + address + "' did not load; skipped");
            continue;
        }
        SceneObject* picture = Instantiate(*loaded, contentParent ? contentParent.Get() : GetTransform());
        if (!picture) continue;
        _picture = picture;
        // Reset before Wire, which may itself set it for a picture of no known kind.
        _pictureDone = false;
        Wire(picture);
        // Also ends if the picture is destroyed by something else, since it could then no longer
        // report that it is done.
        co_await Wait::Until([this] { return _pictureDone || !_picture; });
        ++_done;
        if (stars) stars->IncreaseProgress();
        PlaySound(pictureDoneSound);
        Ref<SceneObject> shown = _picture;
        if (shown) GameScreenHandler::SpawnStar(shown->GetTransform()->Position());
        // With the default 1.2 s and the 0.4 s shrink, a picture goes about 1.6 s after it is
        // done.
        co_await Wait::Seconds{secondsBeforeNext};
        if (shown) {
            Tween::Scale(shown->GetTransform(), 0.f, 0.4f).SetEase(Ease::InBack).OnUpdate([shown] {
                if (!shown) return;
                Transform* t = shown->GetTransform();
                const float s = std::max(t->LocalScale().x, 0.f);
                t->SetLocalScale({s, s, s});
            });
            co_await Wait::Seconds{0.4f};
            if (shown) Destroy(shown.Get());
        }
        _picture = nullptr;
        co_await Wait::NextFrame{};
    }
    // Reached too when the list is empty or nothing loaded, so the activity still completes.
    _complete = true;
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
}
