#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class OddOneOutHandler;

// Plays odd one out the way a child would: once a grid has slid in, one tap on a picture that is
// not the odd one (the first grid only), then a tap on the odd one, for `grids` grids.
class OddOneOutAutoplay : public AutoplayHook {
public:
    int grids = 2;

    Routine Play() override;

    static void Reflect(ClassBuilder<OddOneOutAutoplay>& t);

private:
    OddOneOutHandler* Game() const;
    bool GridReady() const;
};
