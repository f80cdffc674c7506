#pragma once
#include <string>

// A GL ES 3.0 context with no window and no display: EGL on Mesa's surfaceless platform, which
// renders with llvmpipe on machines without a GPU. Drawing goes to framebuffer objects only.
class HeadlessContext {
public:
    // False with the reason in `error`.
    static bool Create(std::string& error);
    static void Destroy();
    static bool Exists();
};
