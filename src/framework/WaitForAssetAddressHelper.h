#pragma once
#include "platform/core/Routine.h"

// A routine waiting on this goes on waiting until StopWaiting.
class WaitForAssetAddressHelper : public CustomWait {
public:
    bool KeepWaiting() override { return _isLoading; }
    void StopWaiting() { _isLoading = false; }
    bool IsLoading() const { return _isLoading; }

private:
    bool _isLoading = true;
};
