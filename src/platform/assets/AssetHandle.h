#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

enum class AsyncOperationStatus { None, Succeeded, Failed };

// The shared state of one load. Routines can co_await it (through AssetHandle::Wait()).
class AssetOperation : public CustomWait {
public:
    bool done = false;
    bool released = false;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::vector<std::shared_ptr<void>> results;  // one for a single load, every asset for a group
    std::string what;                            // the location(s), for log lines
    Event<> completed;
    bool KeepWaiting() override { return !done && !released; }
};

// An asynchronous load of one asset (or a group) of type T. An empty handle reads as done and
// failed; the assets a handle loaded stay alive as long as anything still holds them, also after
// the handle is released (an instance on screen keeps its textures and sounds).
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> op) : _op(std::move(op)) {}

    bool IsValid() const { return _op && !_op->released; }
    bool IsDone() const { return !IsValid() || _op->done; }
    AsyncOperationStatus Status() const { return IsValid() ? _op->status : AsyncOperationStatus::Failed; }
    std::shared_ptr<T> Result() const {
        if (!IsValid() || _op->results.empty()) return nullptr;
        return std::static_pointer_cast<T>(_op->results.front());
    }
    std::vector<std::shared_ptr<T>> Results() const {
        std::vector<std::shared_ptr<T>> out;
        if (IsValid())
            for (auto& r : _op->results) out.push_back(std::static_pointer_cast<T>(r));
        return out;
    }
    // Runs when the load completes, on the main thread; at once when it already has.
    void OnCompleted(std::function<void(const AssetHandle<T>&)> fn) {
        if (!fn) return;
        if (IsDone()) {
            fn(*this);
            return;
        }
        AssetHandle<T> self = *this;
        _op->completed.AddListener([self, fn] { fn(self); });
    }
    void Release() {
        if (_op) _op->released = true;
        _op.reset();
    }
    // For `co_await handle.Wait();`; an empty handle gives a wait that is already over.
    std::shared_ptr<CustomWait> Wait() const {
        if (_op) return _op;
        auto over = std::make_shared<AssetOperation>();
        over->done = true;
        return over;
    }
    const std::shared_ptr<AssetOperation>& Operation() const { return _op; }

private:
    std::shared_ptr<AssetOperation> _op;
};
