#pragma once
#include <string>

// One cross-promotion entry as the views use it: the icon's cache file name and the store link.
struct MoreApp {
    std::string spriteName;
    std::string storeLink;
};
