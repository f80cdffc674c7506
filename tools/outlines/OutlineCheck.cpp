/*
 * Scans SVG text tag by tag, without building a tree, and lists the filled and stroked shapes
 * whose stroke is neither the outline colour nor their own fill. CheckOutlines keeps a stack of
 * inherited paints: a start tag copies the entry on top and overrides it from its own attributes,
 * and an end tag drops it again. Attributes lays style declarations over plain attributes in one
 * map, so the scanner looks in a single place for a paint. Colours are compared as trimmed
 * lower-case text, so #3b2a4a passes as #3B2A4A.
 */
#include "OutlineCheck.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {
// Unset paints are empty: a shape only counts as filled when it or a group around it names a
// fill, so open strokes drawn as paths (whiskers, a cross) are lines, not outlined shapes.
struct Paint {
    std::string fill, stroke;
};

std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // UTF-8 bytes can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// name="value" pairs of one start tag (the text between the name and the closing '>').
std::map<std::string, std::string> Attributes(const std::string& tag) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        std::string name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        // A name without '=' is dropped; i already stands past it, so the loop moves on.
        if (i >= tag.size() || tag[i] != '=') {
            if (name.empty()) ++i;
            continue;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        char quote = tag[i++];
        size_t end = tag.find(quote, i);
        // A value whose quote never closes takes the rest of the tag.
        if (end == std::string::npos) end = tag.size();
        out[name] = tag.substr(i, end - i);
        i = end + 1;
    }
    // style="fill:#fff; stroke:#3B2A4A" wins over the attributes, as in SVG.
    if (auto s = out.find("style"); s != out.end()) {
        // This is a copy because the loop writes into the same map, where a declaration called
        // style would replace the text being read.
        std::string style = s->second;
        size_t p = 0;
        while (p < style.size()) {
            size_t semi = style.find(';', p);
            if (semi == std::string::npos) semi = style.size();
            std::string decl = style.substr(p, semi - p);
            if (size_t colon = decl.find(':'); colon != std::string::npos)
                out[Trim(decl.substr(0, colon))] = Trim(decl.substr(colon + 1));
            p = semi + 1;
        }
    }
    return out;
}

bool IsShape(const std::string& name) {
    static const char* shapes[] = {"rect", "circle", "ellipse", "path", "polygon", "polyline", "line"};
    return std::any_of(std::begin(shapes), std::end(shapes), [&](const char* s) { return name == s; });
}

bool Painted(const std::string& paint) {
    std::string p = Lower(Trim(paint));
    return !p.empty() && p != "none" && p != "transparent";
}
}  // namespace

std::vector<OutlineFault> CheckOutlines(const std::string& svg, std::string* error) {
    std::vector<OutlineFault> faults;
    std::vector<Paint> stack{Paint{}};
    bool lineArt = false;
    int line = 1;
    size_t i = 0;
    // Moves i forward and counts the newlines it passes. Changing i in any other way would put the
    // reported line numbers out of step.
    auto advanceTo = [&](size_t to) {
        line += static_cast<int>(
            std::count(svg.begin() + static_cast<long>(i), svg.begin() + static_cast<long>(to), '\n'));
        i = to;
    };
    while (true) {
        size_t open = svg.find('<', i);
        if (open == std::string::npos) break;
        advanceTo(open);
        // Comments are skipped whole, since they may hold '>' or complete tags that must not be
        // checked.
        if (svg.compare(i, 4, "<!--") == 0) {
            size_t end = svg.find("-->", i);
            if (end == std::string::npos) break;
            advanceTo(end + 3);
            continue;
        }
        size_t close = svg.find('>', i);
        if (close == std::string::npos) {
            if (error) *error = "line " + std::to_string(line) + ": a tag is not closed";
            return {};
        }
        std::string tag = svg.substr(i + 1, close - i - 1);
        // Taken before moving on, so a tag spread over several lines is reported where it opens.
        const int tagLine = line;
        advanceTo(close + 1);
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            // The bottom entry stays even after a stray end tag, because stack.back() below needs
            // one.
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        // The slash is cut off so that "<rect/>" gives the name "rect".
        const bool selfClosing = tag.back() == '/';
        if (selfClosing) tag.pop_back();
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
        const std::string name = tag.substr(0, nameEnd);
        auto attrs = Attributes(tag.substr(nameEnd));
        if (name == "svg" && attrs["data-line-art"] == "true") lineArt = true;
        // In <g fill="#fff" stroke="#000"><rect/></g> the rect starts from the group's two paints,
        // so it is reported with stroke #000 although it names none itself.
        Paint paint = stack.back();
        if (auto f = attrs.find("fill"); f != attrs.end()) paint.fill = f->second;
        if (auto s = attrs.find("stroke"); s != attrs.end()) paint.stroke = s->second;
        const std::string stroke = Lower(Trim(paint.stroke));
        // A stroke in the shape's own fill colour only rounds and grows the shape.
        if (!lineArt && IsShape(name) && name != "line" && Painted(paint.fill) && Painted(paint.stroke) &&
            stroke != Lower(kOutlineColour) && stroke != Lower(Trim(paint.fill)))
            faults.push_back({tagLine, name, Trim(paint.stroke)});
        // Shapes are pushed too when they are not self-closing, because their end tag will pop an
        // entry.
        if (!selfClosing) stack.push_back(paint);
    }
    return faults;
}
