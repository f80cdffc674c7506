// Anchors the game library so it links before any subsystem has sources of its own.
