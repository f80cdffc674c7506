/*
 * Passes a tile's pointer events to the maze two levels above it, keeps the tile's links to its
 * neighbours, and shows or hides its path piece. The maze and the sprite renderer are looked up
 * when first needed and then kept, so calls that arrive before Start still work. The enabled flag
 * is the tile's own record of being on the path; the questions about inlets and outlets read that
 * flag on the neighbours, not their renderers.
 */
#include "minigames/maze/MazeTile.h"

#include <algorithm>

#include "minigames/maze/MazeGenerator.h"
#include "platform/render/SpriteRenderer.h"

void MazeTile::Reflect(ClassBuilder<MazeTile>& t) {
    t.Field("_inlets", &MazeTile::_inlets)
        .Field("_outlets", &MazeTile::_outlets)
        .Field("_isStartTile", &MazeTile::_isStartTile)
        .Field("_isEndTile", &MazeTile::_isEndTile)
        .Field("_isCorrectTile", &MazeTile::_isCorrectTile)
        .Method("DisableTile", &MazeTile::DisableTile);
}

void MazeTile::Start() {
    Generator();
    _spriteRenderer = GetComponent<SpriteRenderer>();
    // The colour found here is the one ClearInletsAndOutlets goes back to, so a tile recoloured
    // before Start would take that colour as its default.
    if (_spriteRenderer) _defaultColor = _spriteRenderer->color;
}

// Climbs from the tile to its parent and on to that object's parent, where the maze component
// sits. A failed lookup is not remembered, so the next call tries again.
MazeGenerator* MazeTile::Generator() {
    if (!_mazeGenerator) {
        SceneObject* parent = Owner()->Parent();
        SceneObject* root = parent ? parent->Parent() : nullptr;
        if (root) _mazeGenerator = root->GetComponent<MazeGenerator>();
    }
    return _mazeGenerator.Get();
}

void MazeTile::OnPointerDown(PointerEventData&) {
    if (MazeGenerator* g = Generator()) g->Tile_OnPointerDown(this);
}

void MazeTile::OnPointerUp(PointerEventData&) {
    if (MazeGenerator* g = Generator()) g->Tile_OnPointerUp(this);
}

void MazeTile::OnPointerEnter(PointerEventData&) {
    if (MazeGenerator* g = Generator()) g->Tile_OnPointerEnter(this);
}

Color MazeTile::CurrentColor() const {
    SpriteRenderer* r = _spriteRenderer ? _spriteRenderer.Get() : GetComponent<SpriteRenderer>();
    return r ? r->color : _defaultColor;
}

void MazeTile::SetColor(Color colour) {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* r = _spriteRenderer.Get()) r->color = colour;
}

namespace {
// A null tile is never found, even where a reference in the list is itself empty.
bool Holds(const std::vector<Ref<MazeTile>>& list, const MazeTile* tile) {
    return tile &&
           std::any_of(list.begin(), list.end(), [tile](const Ref<MazeTile>& r) { return r.Get() == tile; });
}
}  // namespace

// Links one way only: the caller has to add this tile to the other one's outlets. Null and
// repeated tiles are dropped.
void MazeTile::AddInlets(MazeTile* tile) {
    if (tile && !Holds(_inlets, tile)) _inlets.emplace_back(tile);
}

void MazeTile::AddOutlets(MazeTile* tile) {
    if (tile && !Holds(_outlets, tile)) _outlets.emplace_back(tile);
}

bool MazeTile::HasInlet(const MazeTile* tile) const {
    return Holds(_inlets, tile);
}
bool MazeTile::HasOutlet(const MazeTile* tile) const {
    return Holds(_outlets, tile);
}

void MazeTile::ClearInletsAndOutlets() {
    _inlets.clear();
    _outlets.clear();
    SetColor(_defaultColor);
}

void MazeTile::EnableTile(const std::shared_ptr<Sprite>& sprite, Color colour) {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<SpriteRenderer>();
    // Set even when there is no renderer, so path queries still count the tile.
    _isTileEnabled = true;
    if (SpriteRenderer* r = _spriteRenderer.Get()) {
        r->SetEnabled(true);
        r->color = colour;
        if (sprite) r->sprite = sprite;
    }
}

void MazeTile::DisableTile() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<SpriteRenderer>();
    _isTileEnabled = false;
    if (SpriteRenderer* r = _spriteRenderer.Get()) r->SetEnabled(false);
}

bool MazeTile::AnyOutletEnabled() const {
    return std::any_of(_outlets.begin(), _outlets.end(),
                       [](const Ref<MazeTile>& t) { return t && t->IsTileEnabled(); });
}

// With several enabled inlets, the one added earliest wins.
MazeTile* MazeTile::FirstEnabledInlet() const {
    for (const Ref<MazeTile>& t : _inlets)
        if (t && t->IsTileEnabled()) return t.Get();
    return nullptr;
}
