#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coloring/BrushData.h"
#include "coloring/MaskData.h"
#include "coloring/RegionTable.h"
#include "coloring/multipart/PartSquare.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Image.h"

class Camera;
class PaintSurface;
class SceneObject;
class SpriteRenderer;
class Texture;

// A line-art picture cut into one paintable part per white region: each part is a child
// "Part_k" with a square sprite clipped to its region and a painting surface of its own,
// stacked above the picture, and the dark outline is lifted into a "Border" child on top. The
// child paints a part with the finger (brush mode) or fills it with a growing disc (bucket
// mode). The coloured picture is saved as a PNG under its UniqueId and its colours come back
// the next time the picture opens.
//
// The picture's object shows the line art (centred pivot) and takes pointer events through a
// collider over the whole picture; the part under the finger is the topmost whose mask covers
// that pixel.
//
//   { "type": "ColoringMultipleSprites", "UniqueId": "cat", "_isBucketColoring": true,
//     "UseSpeed": true, "FillSpeed": 4, "CurrentBrushData": { "BrushColor": "#FF5A5F" } }
class ColoringMultipleSprites : public Component {
public:
    std::string UniqueId;
    bool UseFixedPoints = false;
    std::vector<Vector2> Points;  // seeds in world coordinates, with UseFixedPoints
    std::shared_ptr<Texture> BorderTexture;
    bool UseSpeed = false;
    float FillSpeed = 1;
    float FillDuration = 1;
    BrushData CurrentBrushData;
    // Whether the saved colours come back when the picture opens.
    bool RestoreSaved = true;
    Event<PaintSurface*> OnPointerDown;
    Event<PaintSurface*> OnPointerUp;

    bool IsBucketColoring() const { return _isBucketColoring; }
    // Also switches finger strokes on exactly when bucket mode is off.
    void SetIsBucketColoring(bool bucket);
    bool Loaded() const { return _loaded; }

    // Every part painted over with `colour`, its mask still confining it.
    void FillAllParts(Color colour);
    // Starts saving (a slice per frame, then encoded and written off the main thread).
    void SaveTexture();
    bool Saving() const { return _saving; }
    // Reads the saved picture, if a usable one of this size exists, for the next set-up.
    void LoadTexture(int width, int height);
    // Where this picture is saved; empty when it cannot be (no or unsafe UniqueId).
    std::optional<std::string> SavePath() const;

    static Vector2Int WorldToTexture(Vector2 world, const SpriteRenderer* renderer);
    static Vector2 TextureToLocal(Vector2 texture, const SpriteRenderer* renderer);

    // The topmost part whose mask covers the picture pixel under a screen point; -1 for none.
    int PartAtScreen(Vector2 screen) const;
    int PartAtPixel(int x, int y) const;
    int PartCount() const { return static_cast<int>(_paintManagerReferences.size()); }
    PaintSurface* PartSurface(int k) const;
    const PartSquare& Square(int k) const { return _squares[k]; }
    const RegionTable& Regions() const { return _regions; }
    int FillsRunning() const { return static_cast<int>(_bucketFillQueue.size()); }
    // The picture as it would be saved now (every part, then the border), built at once.
    Image ComposeNow() const;

    void PointerDown(Vector2 screen);
    void PointerUp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<ColoringMultipleSprites>& t);

private:
    Routine SetUp();
    Routine BucketFill(Vector2 screen, int part);
    Routine SaveTextureToFile(std::string path);
    std::vector<const Image*> PartResults() const;

    bool _isBucketColoring = false;
    bool _loaded = false;
    bool _saving = false;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Camera> _mainCamera;
    std::optional<Image> _loadedTexture;
    RegionTable _regions;
    std::vector<PartSquare> _squares;
    std::vector<Image> _maskImages;
    std::vector<std::shared_ptr<Texture>> _maskTextureReferences;
    std::vector<Ref<PaintSurface>> _paintManagerReferences;
    std::vector<int> _bucketFillQueue;
    Image _border;
    int _pressedPart = -1;
};
