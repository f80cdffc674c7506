/*
 * Runs one tracing figure as a game from its opening voice to its end. Awake subscribes to the
 * trace input, whose events hide the hand, play sounds and finally call OnComplete. Begin opens
 * play; until then Update and LateUpdate give no help. Update brings the hand back after a quiet
 * spell, and LateUpdate answers a press that did not start a drag. Once _complete is set it stays
 * set, and no further hints are given.
 */
#include "tracing/TraceFigureGame.h"

#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "shell/blocks/MiniGameAudioHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "shell/tutorials/FingerTraceTutoScript.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceInput.h"
#include "tracing/TracePainter.h"

void TraceFigureGame::Reflect(ClassBuilder<TraceFigureGame>& t) {
    t.Field("input", &TraceFigureGame::input)
        .Field("hand", &TraceFigureGame::hand)
        .Field("sparkle", &TraceFigureGame::sparkle)
        .Field("picture", &TraceFigureGame::picture)
        .Field("nameVoice", &TraceFigureGame::nameVoice)
        .Field("pieceDone", &TraceFigureGame::pieceDone)
        .Field("slipSound", &TraceFigureGame::slipSound)
        .Field("missSound", &TraceFigureGame::missSound)
        .Field("handSecondsPerUnit", &TraceFigureGame::handSecondsPerUnit)
        .Field("handAgainAfter", &TraceFigureGame::handAgainAfter)
        .Field("endDelay", &TraceFigureGame::endDelay)
        .Field("onFigureComplete", &TraceFigureGame::onFigureComplete)
        .Method("Begin", &TraceFigureGame::Begin)
        .Method("ShowHand", &TraceFigureGame::ShowHand)
        .Method("HideHand", &TraceFigureGame::HideHand);
}

void TraceFigureGame::Awake() {
    if (!input) {
        LogSink::Error("TraceFigureGame on '" + Name() + "': no TraceInput; the figure cannot be traced");
        return;
    }
    Ref<Object> self(this);
    input->OnGeometryStart.AddListener(self, [this](Geometry*) {
        HideHand();
        _idle = 0;
    });
    input->OnGeometryFinish.AddListener(self, [this](Geometry*) {
        // When the whole figure is finished the piece sound is skipped, leaving the ending to
        // OnComplete.
        if (!input->Finished()) Play(pieceDone);
    });
    input->OnBrake.AddListener(self, [this] {
        Play(slipSound);
        _idle = handAgainAfter;  // the hand comes straight back to show the way
    });
    input->OnAllGeometryFinish.AddListener(self, [this](Geometry*) { OnComplete(); });
}

void TraceFigureGame::Play(const AudioClipPtr& clip) {
    // An unset clip or a missing audio handler simply means silence.
    if (!clip) return;
    if (auto* audio = GetComponent<MiniGameAudioHandler>()) audio->PlaySound(clip);
}

void TraceFigureGame::Begin() {
    _started = true;
    Play(nameVoice);
    ShowHand();
}

std::vector<Vector3> TraceFigureGame::RemainingPiece() const {
    std::vector<Vector3> path;
    if (!input || !input->GeometryContainer || !input->TracePainter) return path;
    const auto& segments = input->GeometryContainer->SegmentsData;
    const int g = input->GeometryIndex();
    // The index may lie outside the list, in which case the path stays empty and ShowHand does
    // nothing.
    if (g < 0 || g >= static_cast<int>(segments.size())) return path;
    const auto& points = segments[static_cast<size_t>(g)].Points;
    if (Transform* brush = input->TracePainter->BrushObject.Get()) path.push_back(brush->Position());
    // Starts one past the current point, since the brush stands in for the part already traced.
    // With 5 points and a point index of 2 the path is the brush, then points 3 and 4.
    for (size_t i = static_cast<size_t>(input->PointIndex()) + 1; i < points.size(); ++i)
        path.push_back(points[i]);
    return path;
}

void TraceFigureGame::ShowHand() {
    if (!hand || _complete || !input) return;
    std::vector<Vector3> path = RemainingPiece();
    // A path needs a start and an end to show a direction.
    if (path.size() < 2) return;
    float length = 0;
    // Depth is dropped, so only the length across the picture counts.
    for (size_t i = 0; i + 1 < path.size(); ++i) length += glm::length(Vector2(path[i + 1] - path[i]));
    // At 0.35 seconds per unit, 4 units take 1.4 seconds, while 1 unit would take 0.35 and is
    // raised to 0.6 so the hand can be followed.
    hand->handMoveTime = std::max(0.6f, length * handSecondsPerUnit);
    // Each leg is finished before the next begins, so the hand stays on the figure instead of
    // cutting across to the piece's end.
    hand->eachPointStayTime = hand->handMoveTime / static_cast<float>(path.size());
    hand->Owner()->SetActive(true);
    hand->ShowTuto(path);
    _handShown = true;
    _idle = 0;
}

void TraceFigureGame::HideHand() {
    // Does nothing unless ShowHand has run since the last hide, so it can be called freely.
    if (!hand || !_handShown) return;
    hand->ResetMethod();
    hand->Owner()->SetActive(false);
    _handShown = false;
}

void TraceFigureGame::Update() {
    // Whether a finger went down this frame, read before trace input may take it.
    _touchBegan = false;
    for (const Touch& t : Input::Touches()) _touchBegan |= t.phase == TouchPhase::Began;
    if (!_started || _complete || !input) return;
    // A glide between pieces counts as activity just like a drag. Idle time builds up only while
    // there is no drag, no glide and no visible hand.
    const bool busy = input->DragStarted() || (input->BrushMover && input->BrushMover->IsBusy());
    if (_handShown || busy) {
        _idle = 0;
        return;
    }
    _idle += Time::DeltaTime();
    if (_idle >= handAgainAfter) ShowHand();
}

void TraceFigureGame::LateUpdate() {
    // A press that missed the brush: the brush wiggles so the child sees where to start.
    if (!_touchBegan || !_started || _complete || !input || input->DragStarted()) return;
    if (input->BrushMover && input->BrushMover->IsBusy()) return;
    if (!input->TracePainter || !input->TracePainter->BrushObject) return;
    Transform* brush = input->TracePainter->BrushObject.Get();
    // A wiggle still running is stopped and the scale put back to 1 first; otherwise quick
    // repeated presses would start from a half-punched size and the brush could drift from its
    // true scale.
    Tweens::Kill(brush);
    brush->SetLocalScale(Vector3(1));
    Tween::PunchScale(brush, Vector3(0.35f, 0.35f, 0), 0.4f, 6, 0.6f);
    Play(missSound);
    if (!_handShown) ShowHand();
}

void TraceFigureGame::OnComplete() {
    if (_complete) return;
    // Set before anything else so that a repeated finish event, or a listener calling back in,
    // cannot end the game twice.
    _complete = true;
    HideHand();
    if (input && input->TracePainter) {
        // Fills the whole picture, including whatever the strokes left uncovered, and then hides
        // the brush.
        input->TracePainter->Fill();
        if (Transform* brush = input->TracePainter->BrushObject.Get()) brush->Owner()->SetActive(false);
    }
    if (sparkle) sparkle->Play();
    if (picture) Tween::PunchScale(picture.Get(), Vector3(0.12f, 0.12f, 0), 0.6f, 6, 0.8f);
    // Listeners run before the mini-game is told to end, and they run even when there is no
    // MiniGame component.
    onFigureComplete.Invoke();
    if (auto* miniGame = GetComponent<MiniGame>())
        miniGame->EndGame(endDelay);
    else
        LogSink::Error("TraceFigureGame on '" + Name() + "': no MiniGame to end");
}
