#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

// Stepwise routines are C++20 coroutines returning Routine:
//
//     Routine Reveal() {
//         co_await Wait::Until([this] { return _ready; });
//         co_await Wait::Seconds(0.45f);
//         co_await Fade();              // another routine, run to its end
//     }
//
// Every wait yields at least one frame, a zero-second wait and an "until" that already holds
// included, so a loop with a wait in it can never spin inside one frame.

struct RoutineTask;

// A wait object with state of its own (an audio source finishing, an asset arriving). Timing
// starts when a routine reaches it (Begin), so one object may be reused for several waits.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual void Begin() {}
    virtual bool KeepWaiting() = 0;
};

namespace Wait {
struct Seconds {
    float seconds;
};
struct UnscaledSeconds {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
// With constructors rather than as aggregates: GCC 12 destroys the temporary of a parenthesised
// aggregate initialisation in a co_await twice, which double-frees a condition too big for
// std::function's inline storage (a lambda capturing more than two pointers).
struct Until {
    Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct While {
    While(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
}  // namespace Wait

// Names a game developer expects; these are descriptors, safe to keep and reuse.
using WaitForSeconds = Wait::Seconds;
using WaitForSecondsRealtime = Wait::UnscaledSeconds;

// Refers to a started routine; empty once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t serial) : _serial(serial) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint64_t Serial() const { return _serial; }
    void Reset() { _serial = 0; }

private:
    uint64_t _serial = 0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        std::function<void(RoutineTask&)> arm;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(Wait::Seconds w);
        WaitAwaiter await_transform(Wait::UnscaledSeconds w);
        WaitAwaiter await_transform(Wait::NextFrame);
        WaitAwaiter await_transform(Wait::EndOfFrame);
        WaitAwaiter await_transform(Wait::Until w);
        WaitAwaiter await_transform(Wait::While w);
        WaitAwaiter await_transform(CustomWait& w);
        WaitAwaiter await_transform(std::shared_ptr<CustomWait> w);
        template <class W>
        requires std::is_base_of_v<CustomWait, W> WaitAwaiter await_transform(std::shared_ptr<W> w) {
            return await_transform(std::static_pointer_cast<CustomWait>(std::move(w)));
        }
        WaitAwaiter await_transform(RoutineHandle other);
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(_h); }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h{};
};
