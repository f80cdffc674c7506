// Any text either parses or is refused with a line number; what parses writes out as text that
// parses to the same thing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    Json doc = Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!error.empty()) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    std::string once = doc.Dump();
    Json again = Json::Parse(once, &error);
    if (!error.empty() || again.Dump() != once) std::abort();
    if (doc.IsObject())
        for (auto& [key, value] : doc.Members())
            if (doc.Find(key) != &value) std::abort();
    return 0;
}
