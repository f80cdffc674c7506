// A layout either parses into a maze whose way runs from start to end over joined road cells,
// or is refused with at least one error line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "minigames/maze/MazeLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MazeLayout m;
    std::vector<std::string> errors;
    bool ok = MazeLayout::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", m, errors);
    if (!ok) {
        if (errors.empty()) std::abort();
        return 0;
    }
    if (m.correctPath.empty() || m.correctPath.front() != m.start || m.correctPath.back() != m.end)
        std::abort();
    for (int cell : m.correctPath)
        if (cell < 0 || cell >= m.width * m.height || !m.road[size_t(cell)]) std::abort();
    return 0;
}
