/*
 * Permutes either the world positions of the listed transforms or the sibling order of one
 * parent's children, when the component is enabled or when a bound method is called. The two modes
 * have separate flags, so one enable can run both.
 */
#include "shell/blocks/PositionShuffler.h"

#include "interaction/CustomExtensions.h"
#include "platform/core/Log.h"

void PositionShuffler::Reflect(ClassBuilder<PositionShuffler>& t) {
    t.Field("transforms", &PositionShuffler::transforms)
        .Field("shuffleAtAwake", &PositionShuffler::shuffleAtAwake)
        .Field("shuffleChildren", &PositionShuffler::shuffleChildren)
        .Field("parentOfChildrenToShuffle", &PositionShuffler::parentOfChildrenToShuffle)
        .Method("Shuffle", &PositionShuffler::Shuffle)
        .Method("Shuffle_Children", &PositionShuffler::Shuffle_Children);
}

// Despite the flag's name, this runs on each enable, not just once at awake.
void PositionShuffler::OnEnable() {
    if (shuffleAtAwake) Shuffle();
    if (shuffleChildren) Shuffle_Children();
}

void PositionShuffler::Shuffle() {
    LogSink::Info("Shuffled");
    // Entries whose object is gone (or was never configured) take no part.
    std::vector<Transform*> live;
    for (auto& t : transforms)
        if (t) live.push_back(t.Get());
    // Positions are all read before one is written, so no position is lost or doubled. With A, B,
    // C at 1, 2, 3 and a shuffled list 3, 1, 2, A goes to 3, B to 1 and C to 2.
    std::vector<Vector3> positions;
    positions.reserve(live.size());
    for (Transform* t : live) positions.push_back(t->Position());
    CustomExtensions::Shuffle(positions);
    for (size_t i = 0; i < live.size(); ++i) live[i]->SetPosition(positions[i]);
}

void PositionShuffler::Shuffle_Children() {
    LogSink::Info("Shuffled Children");
    Transform* parent = parentOfChildrenToShuffle.Get();
    if (!parent) return;
    int count = parent->ChildCount();
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    // The final order need not equal this list. With children A B C and order 2, 0, 1, the steps
    // give B C A, then C B A, then C A B.
    CustomExtensions::Shuffle(order);
    // Each move shifts the siblings in between, so step i acts on the order as it has become.
    for (int i = 0; i < count; ++i) parent->GetChild(i)->SetSiblingIndex(order[static_cast<size_t>(i)]);
}
