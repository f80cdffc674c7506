#pragma once
#include <string>

#include "framework/GameSession.h"

// The activity the child chose last on the selection screen, for the game screen to load. It
// lives for the whole run; empty until the first press.
class CategoryManager {
public:
    static inline std::string& SelectedCategory = GameSession::Current().selectedCategory;
};
