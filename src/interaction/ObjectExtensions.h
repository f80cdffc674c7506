#pragma once
#include <string>

class ObjectExtensions {
public:
    // Editor-only logging in the original tools; the product has no editor, so it does nothing.
    template <class T>
    static void LogInEditor(const T&, const std::string&, int = 0, const char* = "", const char* = "") {}
};
