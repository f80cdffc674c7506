/*
 * Runs a loop of loading a random picture, letting the child paint it and replacing it after Done.
 * GenerateGameData picks an index, loads and instantiates the template, hands it the brush colour
 * and reopens Done; OnClick_DoneButton starts GameCompleteMethod, which celebrates, saves, removes
 * the picture and starts GenerateGameData again. Palette taps, the eraser and the clear button act
 * on whatever picture _coloringManger refers to at that moment, and paint nothing while it is
 * null. canClickOnDone and _completing keep two rounds from overlapping.
 */
#include "coloring/game/ColoringGameManager.h"

#include <algorithm>
#include <cmath>

#include "coloring/aids/ColoringHandHint.h"
#include "coloring/game/PicturePicker.h"
#include "coloring/multipart/ColoringMultipleSprites.h"
#include "coloring/multipart/PartPoints.h"
#include "framework/AssetAddressHelper.h"
#include "framework/SoundManager.h"
#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/gamehost/GameScreenHandler.h"

namespace {
SceneObject* Highlight(Transform* button) {
    return button && button->ChildCount() > 0 ? button->GetChild(0)->Owner() : nullptr;
}
}  // namespace

// Invoke in GenerateGameData calls LateCanClick by its string name, so the two spellings must
// change together.
void ColoringGameManager::Reflect(ClassBuilder<ColoringGameManager>& t) {
    t.Field("bgMusic", &ColoringGameManager::bgMusic)
        .Field("victorySound", &ColoringGameManager::victorySound)
        .Field("selectSound", &ColoringGameManager::selectSound)
        .Field("fillSound", &ColoringGameManager::fillSound)
        .Field("_colorPalette", &ColoringGameManager::_colorPalette)
        .Field("eraserHighlighter", &ColoringGameManager::eraserHighlighter)
        .Field("contentParent", &ColoringGameManager::contentParent)
        .Field("totalTemplates", &ColoringGameManager::totalTemplates)
        .Field("templateAddress", &ColoringGameManager::templateAddress)
        .Field("scrollSpeed", &ColoringGameManager::scrollSpeed)
        .Field("colorContent", &ColoringGameManager::colorContent)
        .Field("colorViewPort", &ColoringGameManager::colorViewPort)
        .Field("colorBlockPanel", &ColoringGameManager::colorBlockPanel)
        .Field("lastElementsRelaxation", &ColoringGameManager::lastElementsRelaxation)
        .Method("OnClick_DoneButton", &ColoringGameManager::OnClick_DoneButton)
        .Method("SelectEraser", &ColoringGameManager::SelectEraser)
        .Method("OnDeleteButtonClick", &ColoringGameManager::OnDeleteButtonClick)
        .Method("LateCanClick", &ColoringGameManager::LateCanClick);
}

void ColoringGameManager::PlaySound(const AudioClipPtr& clip) {
    if (SoundManager* sounds = SoundManager::Instance(); sounds && clip) sounds->PlaySound(clip, false);
}

void ColoringGameManager::Start() {
    if (!bgMusic.empty())
        if (SoundManager* sounds = SoundManager::Instance())
            sounds->PlayBgMusic(
                bgMusic[static_cast<size_t>(Random::Range(0, static_cast<int>(bgMusic.size())))]);
    StartRoutine(GenerateGameData(false));
    if (auto* hint = GetComponent<ColoringHandHint>()) {
        // The hint gets no target before the picture has loaded or while a finished one is being
        // taken away; otherwise it points inside the biggest region.
        hint->target = [this]() -> std::optional<Vector3> {
            ColoringMultipleSprites* picture = _coloringManger.Get();
            if (!picture || !picture->Loaded() || _completing) return std::nullopt;
            return PartPoints::InsidePart(*picture, PartPoints::Biggest(picture->Regions()));
        };
    }
    if (colorContent && colorViewPort) {
        // The palette starts out scrolled by its overflow, so the reveal can roll it back to 0.
        // Content 1400 high in a 600 high viewport gives 800.
        endScrollVal = colorContent->GetRect().height - colorViewPort->GetRect().height;
        LogSink::Info("endScrollVal : " + std::to_string(endScrollVal));
        Vector2 p = colorContent->AnchoredPosition();
        colorContent->SetAnchoredPosition({p.x, endScrollVal});
    }
}

void ColoringGameManager::OnEnable() {
    // The id is kept so OnDisable can remove exactly this listener; -1 means none is registered,
    // so a second OnDisable removes nothing.
    _revealListener = GameScreenHandler::OnSceneReveal.AddListener(Ref<Object>(this), [this] {
        if (colorContent) ScrollContentToZero(colorContent->AnchoredPosition().y);
    });
}

void ColoringGameManager::OnDisable() {
    if (_revealListener >= 0) GameScreenHandler::OnSceneReveal.RemoveListener(_revealListener);
    _revealListener = -1;
}

void ColoringGameManager::OnDestroy() {
    ReleaseMemory();
    if (SoundManager* sounds = SoundManager::Instance(); sounds && !bgMusic.empty()) sounds->PauseBgMusic();
}

// Time grows with the distance from 0, whatever its sign: p = 800 at scrollSpeed 0.5 gives 0.8 /
// 0.5 = 1.6 seconds.
float ColoringGameManager::ScrollDuration(float p) const {
    // A speed that is not positive would make the palette take forever (or NaN) to come back.
    const float speed = scrollSpeed > 0 ? scrollSpeed : 0.5f;
    return std::fabs(p) / 1000.f / speed;
}

void ColoringGameManager::ScrollContentToZero(float p) {
    LogSink::Info("Back to zero ");
    const float t = ScrollDuration(p);
    LogSink::Info("timeToScroll : " + std::to_string(t));
    if (colorContent) Tween::AnchorMoveY(colorContent.Get(), 0, t);
}

void ColoringGameManager::SetColorBlockPanel(bool on) {
    if (colorBlockPanel) colorBlockPanel->SetActive(on);
}

void ColoringGameManager::LateCanClick() {
    canClickOnDone = true;
}

void ColoringGameManager::ReleaseMemory() {
    _loadedTemplate.reset();
}

// isScroll is true for a picture that follows another; for the first one the palette is left to
// the reveal listener.
Routine ColoringGameManager::GenerateGameData(bool isScroll) {
    co_await Wait::Seconds{0};
    AssetAddressHelper::Instance();  // made on first use; its locations come in a frame later
    co_await AssetAddressHelper::WaitForInit();
    _loadedTemplate.reset();
    const int k = PicturePicker::GetRandomNonRepetitiveNumber(usedGameIndexesHashSet, totalTemplates, true,
                                                              lastElementsRelaxation);
    choosenGameIndex = k;
    std::string address = templateAddress;
    // Only the first {0} is replaced: k = 7 turns SimpleColoring_{0} into SimpleColoring_7. An
    // address without it is used as it stands.
    if (const size_t at = address.find("{0}"); at != std::string::npos)
        address.replace(at, 3, std::to_string(k));
    bool done = false;
    Ref<ColoringGameManager> self(this);
    auto wait = AssetAddressHelper::Instance()->LoadAsset<Template>(
        address,
        [self, &done](std::shared_ptr<Template> t) {
            // done is a local of this routine captured by reference, so self is tested before
            // anything is written.
            if (!self) return;
            self->_loadedTemplate = std::move(t);
            done = true;
        },
        false);
    // A picture that matches nothing never arrives; the helper has said why.
    if (!wait) co_return;
    co_await Wait::Until([&done] { return done; });
    // Lifted before the load result is checked, so a template that came back null does not leave
    // the panel raised by Done in place.
    SetColorBlockPanel(false);
    if (!_loadedTemplate) {
        LogSink::Error("ColoringGameManager: picture '" + address + "' did not load");
        co_return;
    }
    SceneObject* picture =
        Instantiate(*_loadedTemplate, contentParent ? contentParent.Get() : GetTransform());
    currentSceneObject = picture;
    _coloringManger = picture ? picture->GetComponent<ColoringMultipleSprites>() : nullptr;
    if (!_coloringManger)
        LogSink::Error("ColoringGameManager: picture '" + address + "' has no ColoringMultipleSprites");
    if (_coloringManger) {
        _coloringManger->CurrentBrushData.BrushColor = selectedColor;
        _coloringManger->OnPointerDown.AddListener(Ref<Object>(this),
                                                   [this](PaintSurface*) { PlaySound(fillSound); });
    }
    // The buttons outlive the pictures, so they are wired once; wiring them per picture would
    // stack listeners and repeat the sound.
    if (!_paletteWired) WirePalette();
    // Done opens half a second after the picture is placed, through the same flag
    // OnClick_DoneButton clears.
    Invoke("LateCanClick", 0.5f);
    if (isScroll && colorContent) ScrollContentToZero(colorContent->AnchoredPosition().y);
    // Starts the new picture on the first palette button, whose image colour replaces the
    // selectedColor handed over above.
    if (_colorPalette && _colorPalette->ChildCount() > 0)
        HighlighterMethod(_colorPalette->GetChild(0)->Owner()->GetComponent<Button>());
}

void ColoringGameManager::WirePalette() {
    _paletteWired = true;
    if (!_colorPalette) return;
    for (int i = 0; i < _colorPalette->ChildCount(); ++i) {
        SceneObject* o = _colorPalette->GetChild(i)->Owner();
        auto* button = o->GetComponent<Button>();
        auto* image = o->GetComponent<UIImage>();
        if (!button || !image) continue;
        // The paint is read once at wiring, while the picture is looked up at each tap, so the
        // same listener serves later pictures too.
        const Color c = image->color;
        Ref<Button> ref(button);
        button->onClick.AddListener(Ref<Object>(this), [this, c, ref] {
            // Between two pictures there is nothing to paint on; the tap still answers.
            if (ColoringMultipleSprites* picture = _coloringManger.Get()) {
                picture->CurrentBrushData.UsePattern = false;
                picture->CurrentBrushData.BrushColor = c;
            }
            PlaySound(selectSound);
            HighlighterMethod(ref.Get());
        });
    }
}

// Clears the palette highlights and the eraser's before lighting the given button's, so one choice
// shows at a time. A null button leaves them off and keeps selectedColor.
void ColoringGameManager::HighlighterMethod(Button* button) {
    if (!_colorPalette) return;
    for (int i = 0; i < _colorPalette->ChildCount(); ++i)
        if (SceneObject* h = Highlight(_colorPalette->GetChild(i))) h->SetActive(false);
    if (eraserHighlighter) eraserHighlighter->SetActive(false);
    if (!button) return;
    for (int i = 0; i < _colorPalette->ChildCount(); ++i) {
        Transform* t = _colorPalette->GetChild(i);
        if (t->Owner() != button->Owner()) continue;
        if (SceneObject* h = Highlight(t)) h->SetActive(true);
        if (auto* image = t->Owner()->GetComponent<UIImage>()) selectedColor = image->color;
        if (ColoringMultipleSprites* picture = _coloringManger.Get())
            picture->CurrentBrushData.BrushColor = selectedColor;
        return;
    }
}

// Erasing is painting white. selectedColor is left alone, so it still holds the last paint chosen.
void ColoringGameManager::SelectEraser() {
    PlaySound(selectSound);
    if (_colorPalette)
        for (int i = 0; i < _colorPalette->ChildCount(); ++i)
            if (SceneObject* h = Highlight(_colorPalette->GetChild(i))) h->SetActive(false);
    if (eraserHighlighter) eraserHighlighter->SetActive(true);
    if (ColoringMultipleSprites* picture = _coloringManger.Get())
        picture->CurrentBrushData.BrushColor = Color::White();
}

void ColoringGameManager::OnDeleteButtonClick() {
    PlaySound(selectSound);
    if (ColoringMultipleSprites* picture = _coloringManger.Get()) picture->FillAllParts(Color::White());
}

// canClickOnDone starts out true, so before the first picture it is the currentSceneObject test
// that turns the press away.
void ColoringGameManager::OnClick_DoneButton() {
    // Before the first picture is on show (or while one is being replaced) there is nothing
    // to celebrate, and a second load would race the first.
    if (!canClickOnDone || !currentSceneObject || _completing) return;
    PlaySound(selectSound);
    LogSink::Info("DoneClicked");
    SetColorBlockPanel(true);
    // Cleared before the routine starts, so a second quick press is refused; LateCanClick sets it
    // again for the next picture.
    canClickOnDone = false;
    StartRoutine(GameCompleteMethod());
}

// Sound, star and save come at once, the shrink starts after 1 s, and the picture is removed at
// about 1.4 s, just before the next load.
Routine ColoringGameManager::GameCompleteMethod() {
    _completing = true;
    Ref<SceneObject> picture = currentSceneObject;
    PlaySound(victorySound);
    GameScreenHandler::VictoryAnim();
    if (picture) GameScreenHandler::SpawnStar(picture->GetTransform()->Position());
    if (ColoringMultipleSprites* c = _coloringManger.Get()) c->SaveTexture();
    ++_completed;
    co_await Wait::Seconds{1};
    if (picture) {
        Transform* t = picture->GetTransform();
        // The tween lasts 0.5 s but the picture is destroyed after 0.4 s, so the callback holds a
        // Ref and tests it on each update.
        Tween::Scale(t, 0.f, 0.5f).SetEase(Ease::InOutBack).OnUpdate([picture] {
            // The curve overshoots below zero; the picture must never turn inside out.
            if (!picture) return;
            Transform* tr = picture->GetTransform();
            const float s = std::max(tr->LocalScale().x, 0.f);
            tr->SetLocalScale({s, s, s});
        });
    }
    co_await Wait::Seconds{0.4f};
    // The save has had its slices by now (a few frames); the worker writes on its own.
    if (picture) Destroy(picture.Get());
    // Cleared before the next load, so CurrentPicture returns null and palette taps find nothing
    // to paint in the gap.
    currentSceneObject = nullptr;
    _coloringManger = nullptr;
    ReleaseMemory();
    // canClickOnDone is still false here, so Done stays shut during the next load until
    // LateCanClick runs.
    _completing = false;
    StartRoutine(GenerateGameData(true));
}
