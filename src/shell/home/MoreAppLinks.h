#pragma once
#include <string>

// The fixed store links of the maker's other apps that the home screens promote, indexed 0-3.
class MoreAppLinks {
public:
    static constexpr int Count = 4;
    // Empty for an index outside the list.
    static std::string Get(int index);
};
