#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/TweenCore.h"

namespace tween_detail {

// A timeline of nested tweens and callbacks. Its playhead walks forward through them in time
// order (backward, in reverse order, in the odd loops of a yoyo); a nested tween is rendered
// only while its span is being crossed, so a finished one does not overwrite what follows it.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Item {
        double at = 0;
        std::unique_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double lastPos = -1;
        bool completed = false;
    };

    // False (after a log line) when the tween cannot join this sequence.
    bool Add(TweenId child, double at);
    void AddCallback(double at, std::function<void()> fn);
    void AddInterval(double seconds);
    void Prepend(double seconds);
    double End() const { return duration; }
    double lastAt = 0;  // where Join puts the next item

    bool IsSequence() const override { return true; }
    void Startup() override;
    void Render(int loop, float u) override;
    void ForEachNested(const std::function<void(TweenCore&)>& fn) override;

private:
    void MoveTo(double local);
    void Rewind();
    std::vector<Item> _items;
    double _local = -1;  // sequence time last drawn; -1 before the first
    int _loop = 0;
};

}  // namespace tween_detail
