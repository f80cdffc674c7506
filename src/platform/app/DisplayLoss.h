#pragma once

// What happens when the connection to the X display breaks under a running window.
namespace DisplayLoss {
// Call once the window is open on X11.
void Install();
}  // namespace DisplayLoss
