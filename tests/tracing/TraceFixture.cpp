/*
 * Builds a tracing scene in code and turns world points into finger frames. The constructor
 * assembles the camera, picture, brush, painter, input and filler under an inactive root and
 * subscribes to the input's events. The Add functions then append pieces, and Build() activates
 * the root. From there Down, Move, Up and Drag feed the virtual finger and step the harness, while
 * the listeners record what the input raises for the test to read.
 */
#include "TraceFixture.h"

#include "platform/core/Image.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
// At 100 pixels per unit a 400-pixel sprite is 4 units wide and a 20-pixel one 0.2 units.
std::shared_ptr<Sprite> Blank(int w, int h, const std::string& name) {
    return Sprite::Create(Texture::FromImage(Image(w, h, 0xffffffffu), name), 100.f);
}
}  // namespace

TraceFixture::TraceFixture() : TraceFixture(Options{}) {}

TraceFixture::TraceFixture(Options o) : options(o) {
    Screen::SetSize(720, 1280);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    // Built inactive, so every field is in place before the creation steps run.
    root = SceneObject::Create("Figure");
    root->SetActive(false);
    SceneObject* picture = SceneObject::Create("Picture", root->GetTransform());
    picture->AddComponent<SpriteRenderer>()->sprite = Blank(400, 400, "picture");
    SceneObject* brush = SceneObject::Create("Brush", root->GetTransform());
    brush->AddComponent<SpriteRenderer>()->sprite = Blank(20, 20, "brush");
    pieces = SceneObject::Create("Pieces", root->GetTransform());

    container = root->AddComponent<GeometryContainer>();
    painter = root->AddComponent<TracePainter>();
    painter->TraceObject = picture->GetTransform();
    painter->BrushObject = brush->GetTransform();
    // Paint comes from this 8 x 8 stamp and not from the 20 x 20 brush sprite, so the pixel counts
    // in the tests follow from 8.
    painter->BrushTexture = Texture::FromImage(Image(8, 8, 0xffffffffu), "stamp");
    // Added to the 0.2 unit sprite this makes the 0.4 unit hit area that a press must fall into.
    painter->BrushExtraBounds = {0.2f, 0.2f};
    painter->RenderTextureQuality = o.quality;
    // Without this option `mover` stays null and the input moves the brush to a separate piece in
    // one jump.
    if (o.mover) {
        mover = root->AddComponent<TraceBrushMover>();
        mover->Speed = o.moverSpeed;
    }
    input = root->AddComponent<TraceInput>();
    input->TracePainter = painter;
    input->GeometryContainer = container;
    input->MoveDirection = o.direction;
    input->BreakRange = o.breakRange;
    if (mover) input->BrushMover = mover;
    filler = root->AddComponent<TraceFiller>();
    filler->TracePainter = painter;
    filler->GeometryContainer = container;

    // Looks the piece up when an event fires, so pieces added after the listeners are found too. A
    // pointer that is not in `order` gives "?". The listeners hold `this`, so the fixture must
    // stay at its address while the input can raise events.
    auto name = [this](Geometry* g) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == g) return std::to_string(i + 1);
        return std::string("?");
    };
    input->OnGeometryStart.AddListener([this, name](Geometry* g) { events.push_back("start " + name(g)); });
    input->OnGeometryFinish.AddListener([this, name](Geometry* g) { events.push_back("finish " + name(g)); });
    input->OnGeometryCancel.AddListener([this, name](Geometry* g) { events.push_back("cancel " + name(g)); });
    input->OnAllGeometryFinish.AddListener([this, name](Geometry* g) { events.push_back("all " + name(g)); });
    input->OnBrake.AddListener([this] { events.push_back("brake"); });
    input->OnProgress.AddListener([this](float p) {
        lastProgress = p;
        ++progressEvents;
    });
}

template <class T>
static T* AddPiece(TraceFixture& f, bool continues) {
    SceneObject* o = SceneObject::Create("P" + std::to_string(f.order.size() + 1), f.pieces->GetTransform());
    T* g = o->AddComponent<T>();
    g->ShouldContinue = continues;
    // `Objects` and `order` grow together, so an index means the same piece in both and event
    // numbers match the order of the Add calls.
    f.container->Objects.push_back(Ref<Geometry>(g));
    f.order.push_back(g);
    return g;
}

Line* TraceFixture::AddLine(Vector2 a, Vector2 b, bool continues) {
    Line* l = AddPiece<Line>(*this, continues);
    l->Start = Vector3(a, 0), l->End = Vector3(b, 0);
    return l;
}

Curve* TraceFixture::AddCurve(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, bool continues) {
    Curve* c = AddPiece<Curve>(*this, continues);
    c->Start = Vector3(p0, 0), c->StartTangent = Vector3(p1, 0), c->EndTangent = Vector3(p2, 0),
    c->End = Vector3(p3, 0);
    return c;
}

Dot* TraceFixture::AddDot(Vector2 p, bool continues) {
    Dot* d = AddPiece<Dot>(*this, continues);
    // Start and end coincide, so a dot adds no length to the figure.
    d->Start = d->End = Vector3(p, 0);
    return d;
}

void TraceFixture::Build() {
    root->SetActive(true);
    h.Step();
}

// The input sees the finger during the step, so each of these calls takes one frame; two finger
// changes without a step between them would share a frame.
void TraceFixture::Down(Vector2 p) {
    finger.DownWorld(Vector3(p, 0));
    h.Step();
}
void TraceFixture::Move(Vector2 p) {
    finger.MoveWorld(Vector3(p, 0));
    h.Step();
}
void TraceFixture::Up(Vector2 p) {
    finger.UpWorld(Vector3(p, 0));
    h.Step();
}

// Presses where the brush is now, so a second drag picks up where the last one stopped. The finger
// lifts at the last point, or at the brush if there are no points; with `lift` false it stays
// down.
void TraceFixture::Drag(const std::vector<Vector2>& points, bool lift) {
    Down(Brush());
    for (Vector2 p : points) Move(p);
    if (lift) Up(points.empty() ? Brush() : points.back());
}

std::vector<std::string> TraceFixture::TakeEvents() {
    std::vector<std::string> out;
    // Swapping empties the record, so each call returns only the events since the one before.
    out.swap(events);
    return out;
}

Vector2 TraceFixture::Brush() const {
    return Vector2(painter->BrushObject->Position());
}

int TraceFixture::CoveredMaskPixels() const {
    int n = 0;
    // Counts a pixel with any paint at all, not just those at 255.
    for (uint8_t v : painter->Renderer().CpuMask()) n += v > 0;
    return n;
}
