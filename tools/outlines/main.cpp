// toyphone_outlines STAMP FILE.svg...: checks every SVG's outline colour (OutlineCheck.h) and
// names each fault as file:line; writes STAMP only when all pass.
#include <fstream>
#include <iostream>
#include <iterator>

#include "OutlineCheck.h"

// Returns 2 for wrong usage, 1 for any fault and 0 otherwise. A bad file does not stop the loop,
// so one run names the faults of all files.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: toyphone_outlines STAMP FILE.svg...\n";
        return 2;
    }
    int faults = 0;
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a]);
        if (!in) {
            std::cerr << argv[a] << ": cannot be read\n";
            ++faults;
            continue;
        }
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto found = CheckOutlines(text, &error);
        // When error is set the returned list is empty, so an unreadable text counts as one fault.
        if (!error.empty()) {
            std::cerr << argv[a] << ": " << error << "\n";
            ++faults;
        }
        for (const OutlineFault& f : found) {
            std::cerr << argv[a] << ":" << f.line << ": <" << f.element << "> is outlined in " << f.stroke
                      << "; outlines are " << kOutlineColour << " (fills are free)\n";
            ++faults;
        }
    }
    if (faults > 0) return 1;
    // Reached only without faults; a failed run leaves an earlier stamp as it was.
    std::ofstream(argv[1]) << "outlines checked\n";
    return 0;
}
