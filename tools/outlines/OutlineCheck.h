#pragma once
#include <string>
#include <vector>

// The art style's one outline colour, checked in the SVG sources: every shape that is both
// filled and stroked (an outlined shape) strokes in #3B2A4A. Fills are free, and so are strokes
// of unfilled lines (a road's body, a symbol drawn in white) and strokes in a shape's own fill
// colour (they only round its corners). Fill and stroke are inherited from
// enclosing groups and may come from attributes or a style="" list; a shape that names no fill
// anywhere counts as a line. Line art for colouring, marked with
// data-line-art="true" on its <svg> element, keeps its own black outlines.
struct OutlineFault {
    int line = 0;
    std::string element, stroke;
};

// Faults of the SVG text, in document order. `error` is set (and nothing returned) when the text
// cannot be read as markup.
std::vector<OutlineFault> CheckOutlines(const std::string& svg, std::string* error);

inline constexpr const char* kOutlineColour = "#3B2A4A";
