/*
 * Cuts a line-art picture into separately paintable parts, sends the pointer to the part under it,
 * and joins the parts again for saving. Set-up is a routine spread over frames; it fills parallel
 * lists (squares, mask images, surfaces) that share the region index k, and presses and saves are
 * ignored until it has set the loaded flag. A press finds its part through the mask pixels, then
 * either opens that surface to brush strokes or starts a disc fill that runs on across frames.
 * Saving composes the surfaces' results slice by slice and passes the picture to a background
 * writer.
 */
#include "coloring/multipart/ColoringMultipleSprites.h"

#include <algorithm>
#include <cmath>

#include "coloring/BrushSetup.h"
#include "coloring/BucketFill.h"
#include "coloring/FilterTexture.h"
#include "coloring/ImageProcessor.h"
#include "coloring/PicturePointer.h"
#include "coloring/multipart/PictureWriter.h"
#include "coloring/multipart/SavedPicture.h"
#include "coloring/multipart/SavedPictureComposer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
float PixelsPerUnit(const SpriteRenderer* r) {
    return r && r->sprite ? r->sprite->PixelsPerUnit() : 100.f;
}
}  // namespace

void ColoringMultipleSprites::Awake() {
    _mainCamera = Camera::Main();
    _spriteRenderer = GetComponent<SpriteRenderer>();
    PicturePointer::Listen(
        this, [this](Vector2 screen) { PointerDown(screen); }, [this] { PointerUp(); });
}

void ColoringMultipleSprites::Start() {
    // As in the single-surface engine: finger strokes follow the configured mode from the start.
    StrokeInputController::SetEnabled(!_isBucketColoring);
    StartRoutine(SetUp());
}

void ColoringMultipleSprites::OnDestroy() {
    _maskTextureReferences.clear();
    BorderTexture.reset();
    _loadedTexture.reset();
}

void ColoringMultipleSprites::SetIsBucketColoring(bool bucket) {
    _isBucketColoring = bucket;
    StrokeInputController::SetEnabled(!bucket);
}

// Scales the offset from the renderer's position by texture width over world width, then moves the
// origin to the lower-left corner. A 200-pixel sprite 2 units wide, standing at x = 1, maps world
// x 1.25 to 100 * 0.25 + 100 = 125. One scale serves both axes, so the picture must be unrotated
// and evenly scaled. The result is not clamped and may lie off the picture.
Vector2Int ColoringMultipleSprites::WorldToTexture(Vector2 world, const SpriteRenderer* renderer) {
    if (!renderer || !renderer->sprite) return {-1, -1};
    const Rect r = renderer->sprite->TextureRect();
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    const float s = Mathf::SafeDiv(float(w), renderer->GetBounds().size.x);
    const Vector3 p = renderer->GetTransform()->Position();
    // nearbyint under the default rounding mode takes halves to the even neighbour.
    return {static_cast<int>(std::nearbyint(s * (world.x - p.x))) + w / 2,
            static_cast<int>(std::nearbyint(s * (world.y - p.y))) + h / 2};
}

// Gives a position in the picture's own space, without the object's position or scale. In a
// 200-pixel-wide sprite at 100 pixels per unit, x = 150 becomes (150 - 100) / 100 = 0.5.
Vector2 ColoringMultipleSprites::TextureToLocal(Vector2 texture, const SpriteRenderer* renderer) {
    if (!renderer || !renderer->sprite) return {0, 0};
    const Rect r = renderer->sprite->TextureRect();
    const float ppu = PixelsPerUnit(renderer);
    return {(texture.x - 0.5f * r.width) / ppu, (texture.y - 0.5f * r.height) / ppu};
}

std::optional<std::string> ColoringMultipleSprites::SavePath() const {
    if (UniqueId.empty() || !_spriteRenderer || !_spriteRenderer->sprite) return std::nullopt;
    return SavedPicture::PathFor(_spriteRenderer->sprite->Name(), UniqueId);
}

void ColoringMultipleSprites::LoadTexture(int width, int height) {
    // Dropped first, so that a load that finds nothing does not leave an earlier picture to be
    // restored.
    _loadedTexture.reset();
    if (auto path = SavePath()) _loadedTexture = SavedPicture::Load(*path, width, height);
}

Routine ColoringMultipleSprites::SetUp() {
    _loaded = false;
    if (!_spriteRenderer || !_spriteRenderer->sprite) {
        LogSink::Error("ColoringMultipleSprites on '" + Name() + "': no sprite renderer with a picture");
        co_return;
    }
    const Image picture = _spriteRenderer->sprite->GetPixels();
    if (picture.Empty()) {
        LogSink::Error("ColoringMultipleSprites on '" + Name() + "': the picture's pixels cannot be read");
        co_return;
    }
    const float ppu = PixelsPerUnit(_spriteRenderer.Get());
    if (UseFixedPoints) {
        ImageProcessor processor(picture);
        RegionTable table(picture.width, picture.height);
        for (Vector2 p : Points) {
            // The seeds are world points, so which pixel each one hits depends on where the
            // picture stands and how large it is at this moment.
            const Vector2Int at = WorldToTexture(p, _spriteRenderer.Get());
            table.Add(processor.FindContinuousPixels(at.x, at.y));
        }
        table.BuildIndex();
        _regions = std::move(table);
    } else {
        ImageProcessor(picture, _regions);
    }
    // A picture already read through LoadTexture is used as it is, not read again.
    if (RestoreSaved && !_loadedTexture) LoadTexture(picture.width, picture.height);
    // Points into _loadedTexture and is used across the waits in the loop, so that picture has to
    // stay in place until the last mask is built.
    const Image* saved = _loadedTexture ? &*_loadedTexture : nullptr;

    const int order = _spriteRenderer->sortingOrder;
    for (int k = 0; k < _regions.Count(); ++k) {
        const PartSquare square = PartSquare::Of(_regions.Mask(k));
        _squares.push_back(square);
        // Saved colours are put into the mask image itself, so the part opens showing them while
        // transparent pixels still mark what lies outside the region.
        _maskImages.push_back(BuildPartMask(_regions, k, square, saved));
        auto mask = Texture::FromImage(_maskImages.back(), "Part mask " + std::to_string(k));
        _maskTextureReferences.push_back(mask);

        SceneObject* part = SceneObject::Create("Part_" + std::to_string(k), GetTransform());
        // The part's sprite has its pivot in the middle, so the part is placed at the square's
        // centre pixel and not at its corner.
        const Vector2 local = TextureToLocal({float(square.cx), float(square.cy)}, _spriteRenderer.Get());
        part->GetTransform()->SetLocalPosition({local.x, local.y, 0});
        auto* renderer = part->AddComponent<SpriteRenderer>();
        renderer->sprite =
            Sprite::Create(mask, Rect{0, 0, float(square.size), float(square.size)}, {0.5f, 0.5f}, ppu);
        renderer->sortingLayerName = _spriteRenderer->sortingLayerName;
        // Parts stack above the picture in index order, with the border over them all: with order
        // 0 and three parts, the parts get 1, 2 and 3 and the border 4. PartAtPixel relies on this
        // order.
        renderer->sortingOrder = order + k + 1;
        auto* surface = part->AddComponent<PaintSurface>();
        surface->objectForPainting = part;
        // Surfaces start with input off; PointerDown turns it on for the pressed part alone.
        surface->processInput = false;
        auto material = Material::Create("Sprites/AlphaMask");
        material->SetTexture("_MaskTex", mask);
        surface->sourceMaterial = material;
        surface->shaderTextureName = "_MainTex";
        // Held as a Ref so that the wait notices when the surface is destroyed; set-up then stops
        // and the loaded flag stays off.
        Ref<PaintSurface> ready = surface;
        co_await Wait::Until([ready] { return !ready || ready->IsInitialized(); });
        if (!ready) co_return;
        ready->processInput = false;
        // Added last, after the part's square and mask, so PartCount never includes a part that
        // lacks them.
        _paintManagerReferences.push_back(ready);
    }

    if (BorderTexture &&
        (BorderTexture->Width() != picture.width || BorderTexture->Height() != picture.height)) {
        LogSink::Warning("ColoringMultipleSprites on '" + Name() + "': BorderTexture is " +
                         std::to_string(BorderTexture->Width()) + "x" +
                         std::to_string(BorderTexture->Height()) + ", the picture " +
                         std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                         "; the outline is made from the picture instead");
        BorderTexture.reset();
    }
    if (!BorderTexture) {
        static constexpr uint8_t kOutline[4] = {0, 0, 0, 255};
        FilterTexture filter(picture, kOutline, 100);
        BorderTexture = Texture::FromImage(filter.GetTexture(), "Border " + Name());
    }
    // The outline is also kept as pixels, because composing the saved picture works on images and
    // not on textures.
    _border = BorderTexture->GetPixels();
    SceneObject* border = SceneObject::Create("Border", GetTransform());
    auto* renderer = border->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Create(BorderTexture, ppu);
    renderer->sortingLayerName = _spriteRenderer->sortingLayerName;
    renderer->sortingOrder = order + _regions.Count() + 1;
    // Set only once the parts and the border exist, since PointerDown and SaveTexture go by this
    // flag.
    _loaded = true;
}

// Any index outside the list, -1 included, gives null, so callers can pass on the result of
// PartAtScreen or _pressedPart unchecked.
PaintSurface* ColoringMultipleSprites::PartSurface(int k) const {
    return k >= 0 && k < PartCount() ? _paintManagerReferences[k].Get() : nullptr;
}

int ColoringMultipleSprites::PartAtPixel(int x, int y) const {
    // Runs from the top part down. Squares of neighbouring regions can overlap, so being inside a
    // square is not enough: the part's own mask must have some alpha at that pixel.
    for (int k = PartCount() - 1; k >= 0; --k) {
        const PartSquare& s = _squares[k];
        if (!s.Holds(x, y)) continue;
        if (_maskImages[k].At(x - s.x0, y - s.y0)[3] > 0) return k;
    }
    return -1;
}

int ColoringMultipleSprites::PartAtScreen(Vector2 screen) const {
    const Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main();
    if (!camera || !_spriteRenderer) return -1;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vector2Int at = WorldToTexture({world.x, world.y}, _spriteRenderer.Get());
    return PartAtPixel(at.x, at.y);
}

void ColoringMultipleSprites::PointerDown(Vector2 screen) {
    _pressedPart = -1;
    if (!_loaded) return;
    const int k = PartAtScreen(screen);
    PaintSurface* surface = PartSurface(k);
    if (!surface) return;
    _pressedPart = k;
    // Listeners run before the brush is set up, so a colour they put into CurrentBrushData already
    // applies to this stroke or to the fill started below.
    OnPointerDown.Invoke(surface);
    surface->processInput = true;
    if (!_isBucketColoring) {
        InitBrush(CurrentBrushData, surface, false);
        return;
    }
    // A part has at most one fill at a time: pressing it again while it fills still raises the
    // event but starts nothing. Different parts may fill side by side.
    if (std::find(_bucketFillQueue.begin(), _bucketFillQueue.end(), k) != _bucketFillQueue.end()) return;
    _bucketFillQueue.push_back(k);
    StartRoutine(BucketFill(screen, k));
}

void ColoringMultipleSprites::PointerUp() {
    // The release belongs to the part that was pressed, wherever the finger has moved since.
    PaintSurface* surface = PartSurface(_pressedPart);
    _pressedPart = -1;
    if (!surface) return;
    OnPointerUp.Invoke(surface);
    // A fill outlives the tap that started it, so in bucket mode the routine itself turns input
    // off and finishes the painting.
    if (_isBucketColoring) return;
    surface->processInput = false;
    surface->Canvas().FinishPainting();
}

Routine ColoringMultipleSprites::BucketFill(Vector2 screen, int k) {
    // The part leaves the queue however the fill ends, merged or stopped.
    struct Queued {
        std::vector<int>& queue;
        int k;
        ~Queued() { std::erase(queue, k); }
    } queued{_bucketFillQueue, k};
    Ref<PaintSurface> surface = _paintManagerReferences[k];
    InitBrush(CurrentBrushData, surface.Get(), true);
    const Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main();
    if (!camera) co_return;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vector2Int pixel = WorldToTexture({world.x, world.y}, _spriteRenderer.Get());
    const PartSquare& s = _squares[k];
    // The surface's pixels count from the square's corner, so the tap and the region's bounds are
    // shifted by it: with the corner at (100, 50), picture pixel (130, 70) becomes (30, 20).
    const Vector2Int tap{pixel.x - s.x0, pixel.y - s.y0};
    MaskData inPart = _regions.Mask(k);
    inPart.BottomLeft = {inPart.BottomLeft.x - s.x0, inPart.BottomLeft.y - s.y0};
    inPart.TopRight = {inPart.TopRight.x - s.x0, inPart.TopRight.y - s.y0};
    ::BucketFill fill(tap,
                      BucketFill::Plan(inPart, tap, PixelsPerUnit(_spriteRenderer.Get()), UseSpeed, FillSpeed,
                                       FillDuration),
                      CurrentBrushData);
    // History is off while the disc grows and on again before FinishPainting, so the single steps
    // run without it and only the finish runs with it.
    surface->SetHistoryEnabled(false);
    while (fill.Growing()) {
        fill.Step(surface->Canvas(), Time::DeltaTime());
        co_await Wait::NextFrame();
        // The surface can be destroyed during the wait; leaving here still takes the part off the
        // queue, through the guard above.
        if (!surface) co_return;
    }
    surface->SetHistoryEnabled(true);
    surface->processInput = false;
    surface->Canvas().FinishPainting();
}

void ColoringMultipleSprites::FillAllParts(Color colour) {
    for (auto& surface : _paintManagerReferences)
        if (surface) surface->Canvas().FillAll(colour);
}

std::vector<const Image*> ColoringMultipleSprites::PartResults() const {
    std::vector<const Image*> out;
    // A destroyed surface leaves a null entry instead of being skipped, so that result k still
    // belongs to _squares[k].
    for (auto& s : _paintManagerReferences) out.push_back(s ? &s->Result() : nullptr);
    return out;
}

Image ColoringMultipleSprites::ComposeNow() const {
    std::vector<SavedPictureComposer::Part> parts;
    const auto results = PartResults();
    for (size_t k = 0; k < results.size(); ++k) parts.push_back({results[k], _squares[k]});
    SavedPictureComposer composer(_regions, std::move(parts), _border.Empty() ? nullptr : &_border);
    // The huge pixel budget lets the whole picture be composed in one call; SaveTextureToFile
    // spreads the same work over frames.
    composer.Step(INT64_MAX);
    return composer.TakePicture();
}

void ColoringMultipleSprites::SaveTexture() {
    if (UniqueId.empty()) {
        LogSink::Info("Unique id cannot be null");
        return;
    }
    // A save requested while another is being composed is dropped, not queued.
    if (!_loaded || _saving) return;
    auto path = SavePath();
    if (!path) return;
    StartRoutine(SaveTextureToFile(std::move(*path)));
}

Routine ColoringMultipleSprites::SaveTextureToFile(std::string path) {
    _saving = true;
    // Clears the flag from a destructor, so it drops however the routine ends, even if its frame
    // is destroyed at a wait.
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } saving{_saving};
    std::vector<SavedPictureComposer::Part> parts;
    const auto results = PartResults();
    for (size_t k = 0; k < results.size(); ++k) parts.push_back({results[k], _squares[k]});
    SavedPictureComposer composer(_regions, std::move(parts), _border.Empty() ? nullptr : &_border);
    // Painting may go on while the slices run; each slice reads the paint as it is then.
    while (!composer.Step(SavedPictureComposer::kPixelsPerFrame)) co_await Wait::NextFrame();
    // Encoding and writing happen on the writer's thread, so Saving() can turn false before the
    // file exists.
    PictureWriter::Write(composer.TakePicture(), std::move(path));
}

void ColoringMultipleSprites::Reflect(ClassBuilder<ColoringMultipleSprites>& t) {
    t.Field("UniqueId", &ColoringMultipleSprites::UniqueId)
        .Field("UseFixedPoints", &ColoringMultipleSprites::UseFixedPoints)
        .Field("Points", &ColoringMultipleSprites::Points)
        .Field("_isBucketColoring", &ColoringMultipleSprites::_isBucketColoring)
        .Field("UseSpeed", &ColoringMultipleSprites::UseSpeed)
        .Field("FillSpeed", &ColoringMultipleSprites::FillSpeed)
        .Field("FillDuration", &ColoringMultipleSprites::FillDuration)
        .Field("CurrentBrushData", &ColoringMultipleSprites::CurrentBrushData)
        .Field("RestoreSaved", &ColoringMultipleSprites::RestoreSaved)
        .Method("SaveTexture", &ColoringMultipleSprites::SaveTexture)
        .Method("SetIsBucketColoring", &ColoringMultipleSprites::SetIsBucketColoring);
}
