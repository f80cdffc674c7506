#pragma once

// Who holds touches off: each kind of owner takes its own claim on the touch blocker.
enum class TouchClaimKind { SceneSwitch, Panel, Overlay, Entrance, Dialog, Gate, Facade };

inline const char* TouchClaimKindName(TouchClaimKind kind) {
    switch (kind) {
        case TouchClaimKind::SceneSwitch:
            return "scene switch";
        case TouchClaimKind::Panel:
            return "panel";
        case TouchClaimKind::Overlay:
            return "overlay";
        case TouchClaimKind::Entrance:
            return "entrance";
        case TouchClaimKind::Dialog:
            return "dialog";
        case TouchClaimKind::Gate:
            return "gate";
        case TouchClaimKind::Facade:
            return "facade";
    }
    return "?";
}
