/*
 * Builds the house banners and full-screen cards from scene objects and finds them again by id.
 * State holds two canvases, one per kind, and a map for each; all ids come from one counter.
 * AddBanner makes a hidden banner that SetBannerVisible turns on, while ShowCard puts its card up
 * at once and lets a timer reveal the close button. Sizes are in screen pixels, since the canvases
 * have no scaler.
 */
#include "platform/ads/PlaceholderAdViews.h"

#include <map>

#include "platform/ads/DesktopAdSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
// Palette of the app's art: yellow panel, dark outline colour for text, sky tint behind the card.
constexpr Color Yellow = Color::Hex(0xFFD23F);
constexpr Color Sand = Color::Hex(0xFFF6E0);
constexpr Color Ink = Color::Hex(0x3B2A4A);
constexpr Color Sky = Color::Hex(0x2EC4F1, 0.96f);

struct State {
    Ref<SceneObject> bannerCanvas, cardCanvas;
    std::map<int, Ref<SceneObject>> banners;
    std::map<int, Ref<SceneObject>> cards;
    // Starts at 1 because callers use 0 for no view.
    int next = 1;
};
State& S() {
    static State s;
    return s;
}

// Makes the canvas on first use and again if the slot has become empty. It survives scene loads,
// so the views on it do too.
SceneObject* CanvasObject(Ref<SceneObject>& slot, const char* name, int order) {
    if (slot) return slot.Get();
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = order;  // no scaler: one unit is one screen pixel
    DontDestroyOnLoad(o);
    slot = o;
    return o;
}

// The cast is unchecked: the object must have been made with a RectTransform, as Child and
// CanvasObject do.
RectTransform* Rect(SceneObject* o) {
    return static_cast<RectTransform*>(o->GetTransform());
}

SceneObject* Child(SceneObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 size, Vector2 position) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent->GetTransform());
    RectTransform* rt = Rect(o);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

// The colour is used only when there is no sprite or it fails to load; a loaded sprite is drawn in
// white so its own colours show.
UIImage* Paint(SceneObject* o, Color color, const std::string& sprite, bool sliced = false) {
    auto* img = o->AddComponent<UIImage>();
    img->color = color;
    if (!sprite.empty()) {
        img->sprite = Sprite::Load(sprite);
        if (img->sprite && sliced) {
            // The panel art keeps its rounded corners at any size.
            auto s = img->sprite;
            // The border is 30% of the shorter side, which leaves a middle to stretch: a 100 by 60
            // sprite gets 18 on each side, with 24 of its height between.
            float b = std::min(s->TextureRect().width, s->TextureRect().height) * 0.3f;
            img->sprite = Sprite::Create(s->GetTexture(), s->TextureRect(), s->Pivot(), s->PixelsPerUnit(),
                                         Vector4(b, b, b, b), s->Name());
            img->type = ImageType::Sliced;
        }
        if (img->sprite) img->color = Color::White();
    }
    return img;
}

void Label(SceneObject* parent, const std::string& text, int size, Vector2 box, Vector2 position) {
    if (text.empty()) return;
    SceneObject* o = Child(parent, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, box, position);
    auto* t = o->AddComponent<UIText>();
    t->SetText(text);
    t->fontSize = size;
    t->color = Ink;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    t->resizeTextForBestFit = true;
    // Text may shrink to a third of its size but not below 8: 60 allows 20, while 18 gives 6 and
    // so 8.
    t->resizeTextMinSize = std::max(8, size / 3);
    t->resizeTextMaxSize = size;
}

void Anchor(AdPosition p, Vector2& anchor) {
    switch (p) {
        case AdPosition::Top:
            anchor = {0.5f, 1};
            break;
        case AdPosition::Bottom:
            anchor = {0.5f, 0};
            break;
        case AdPosition::TopLeft:
            anchor = {0, 1};
            break;
        case AdPosition::TopRight:
            anchor = {1, 1};
            break;
        case AdPosition::BottomLeft:
            anchor = {0, 0};
            break;
        case AdPosition::BottomRight:
            anchor = {1, 0};
            break;
        case AdPosition::Center:
            anchor = {0.5f, 0.5f};
            break;
    }
}

// Shows the card's close button once its time has come, as the phone SDKs do.
class CardCloseTimer : public Component {
public:
    double showAt = 0;
    Ref<SceneObject> button;
    void Update() override {
        // Unscaled time runs on when the game's time is slowed or stopped, so the button still
        // comes.
        if (button && !button->ActiveSelf() && Time::UnscaledTimeD() >= showAt) button->SetActive(true);
    }
};
}  // namespace

int PlaceholderAdViews::AddBanner(int widthPx, int heightPx, AdPosition position) {
    State& s = S();
    SceneObject* canvas = CanvasObject(s.bannerCanvas, "AdStandInBanners", BannerSortingOrder);
    Vector2 anchor;
    Anchor(position, anchor);
    // One point serves as both anchors and the pivot, so the banner sits flush with its edge or
    // corner: at Top its upper edge meets the screen's.
    SceneObject* b = Child(canvas, "HouseBanner", anchor, anchor, anchor,
                           {static_cast<float>(widthPx), static_cast<float>(heightPx)}, {0, 0});
    const auto& style = DesktopAdSdk::CurrentStyle();
    Paint(b, Yellow, style.panelSprite, true);
    const float h = static_cast<float>(heightPx);
    if (!style.iconSprite.empty()) {
        SceneObject* icon =
            Child(b, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {h * 0.8f, h * 0.8f}, {h * 0.15f, 0});
        Paint(icon, Color::White(), style.iconSprite)->raycastTarget = false;
    }
    // Moved right to clear the icon: a 960 by 150 banner has its icon from 22.5 to 142.5 and a 720
    // wide text box from 187.5 to 907.5.
    Label(b, style.bannerText, static_cast<int>(h * 0.42f), {widthPx - h * 1.6f, h * 0.8f}, {h * 0.45f, 0});
    b->AddComponent<Button>()->onClick.AddListener(
        [] { LogSink::Info("Ad stand-in: the house banner was clicked; nothing is opened"); });
    b->SetActive(false);
    int id = s.next++;
    s.banners[id] = b;
    return id;
}

void PlaceholderAdViews::SetBannerVisible(int id, bool visible) {
    auto it = S().banners.find(id);
    if (it != S().banners.end() && it->second) it->second->SetActive(visible);
}

void PlaceholderAdViews::RemoveBanner(int id) {
    auto it = S().banners.find(id);
    if (it == S().banners.end()) return;
    if (SceneObject* b = it->second.Get()) {
        b->SetActive(false);  // gone from this frame's picture; freed at its end
        Destroy(b);
    }
    S().banners.erase(it);
}

int PlaceholderAdViews::ShowCard(std::function<void()> onClick, std::function<void()> onClose) {
    State& s = S();
    SceneObject* canvas = CanvasObject(s.cardCanvas, "AdStandInCard", CardSortingOrder);
    const int id = s.next++;
    const auto& style = DesktopAdSdk::CurrentStyle();
    // The card is laid out for a screen 720 wide and scaled by width alone: at 1080, k is 1.5 and
    // the box is 900 by 1140.
    const float k = static_cast<float>(Screen::Width()) / 720.f;

    // The whole screen takes the touches, so nothing underneath is pressed through the ad.
    SceneObject* card = Child(canvas, "HouseCard", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Paint(card, Sky, "");
    SceneObject* box =
        Child(card, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600 * k, 760 * k}, {0, 0});
    Paint(box, Sand, style.panelSprite, true);
    // The click handler sits on the box, so a touch on the tint around it does nothing.
    box->AddComponent<Button>()->onClick.AddListener([onClick] {
        if (onClick) onClick();
    });
    if (!style.iconSprite.empty()) {
        SceneObject* icon =
            Child(box, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300 * k, 300 * k}, {0, 40 * k});
        Paint(icon, Color::White(), style.iconSprite)->raycastTarget = false;
    }
    Label(box, style.cardTitle, static_cast<int>(56 * k), {520 * k, 90 * k}, {0, 280 * k});
    Label(box, style.cardText, static_cast<int>(40 * k), {520 * k, 120 * k}, {0, -220 * k});

    SceneObject* close =
        Child(box, "Close", {1, 1}, {1, 1}, {0.5f, 0.5f}, {112 * k, 120 * k}, {-30 * k, -30 * k});
    Paint(close, Ink, style.closeSprite);
    close->AddComponent<Button>()->onClick.AddListener([id, onClose] {
        // The card is off the books before onClose runs, so a callback that asks IsCardShowing no
        // longer finds it.
        CloseCard(id);
        if (onClose) onClose();
    });
    close->SetActive(false);
    // The timer sits on the card because the button is inactive until the timer turns it on.
    auto* timer = card->AddComponent<CardCloseTimer>();
    timer->showAt = Time::UnscaledTimeD() + Random::Range(2.f, 3.f);
    timer->button = close;
    s.cards[id] = card;
    return id;
}

// Does not call onClose, so an ad being destroyed sends no reward or closed event.
void PlaceholderAdViews::CloseCard(int id) {
    auto it = S().cards.find(id);
    if (it == S().cards.end()) return;
    if (SceneObject* c = it->second.Get()) {
        c->SetActive(false);
        Destroy(c);
    }
    S().cards.erase(it);
}

bool PlaceholderAdViews::IsCardShowing() {
    for (auto& [id, c] : S().cards)
        if (c) return true;
    return false;
}

int PlaceholderAdViews::VisibleBanners() {
    int n = 0;
    for (auto& [id, b] : S().banners)
        if (b && b->ActiveInHierarchy()) ++n;
    return n;
}

void PlaceholderAdViews::Reset() {
    // Destroy is not called here; the views are only forgotten. Ids start from 1 again, so an id
    // from before must not be used afterwards.
    S() = State{};
}
