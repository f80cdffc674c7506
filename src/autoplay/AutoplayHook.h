#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// How an activity plays itself to its celebration for `toyphone --autoplay NAME`: a component
// somewhere in the activity's template whose Play routine drives real touches (AutoplayFinger),
// the way a child would. The autoplayer starts it once the game scene has been revealed and then
// waits for the game screen's celebration (GameScreenHandler::CelebrationCount), so Play may
// return as soon as the last move is made.
//
//     class MazeAutoplay : public AutoplayHook {
//         Routine Play() override { co_await AutoplayFinger::TraceWorld(path, 0.2f); }
//     };
//     void MazeAutoplay::Reflect(ClassBuilder<MazeAutoplay>& t) { t.Base<AutoplayHook>(); }
//     // and in the folder's registration function: ClassDB::Define<MazeAutoplay>("MazeAutoplay");
//
// A screen with no celebration (a tab of the selection screen, the open-ended chat) is judged by
// its hook instead: with `judgesItself` the run is good once Play has ended with `played` set,
// and `why` says what went wrong otherwise.
class AutoplayHook : public Component {
public:
    bool judgesItself = false;
    bool played = false;
    std::string why;

    virtual Routine Play() = 0;

    static void Reflect(ClassBuilder<AutoplayHook>& t);
};
