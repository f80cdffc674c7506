/*
 * Turns JSON text into a tree of Json values and writes such a tree back as text. Parsing is one
 * pass of recursive descent: a parser keeps one position and one line count, picks a method by the
 * first character of each value, and fills the value it was handed in place. The first failure
 * unwinds through false returns and the caller gets a null value plus a message with its line.
 * Objects keep their members in a vector and add a hash index once they grow, and lookup,
 * insertion and replacement all rely on the two agreeing.
 */
#include "platform/core/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Serves a single document: the position, line and first error are never reset. The methods return
// false on failure and leave the reason in _error.
class JsonParser {
public:
    JsonParser(std::string_view text) : _s(text) {}

    // An empty error string means success, so error is cleared on that path. A failed parse
    // returns a fresh null value rather than the half-filled tree.
    Json ParseDocument(std::string* error) {
        Json v;
        bool ok = ParseValue(v, 0);
        if (ok) {
            // Trailing blanks and comments have to be skipped first, or a final line break would
            // count as unexpected text.
            SkipSpace();
            if (_pos != _s.size()) ok = Fail("unexpected text after the document");
        }
        if (!ok) {
            if (error) *error = "line " + std::to_string(_errorLine) + ": " + _error;
            return Json();
        }
        if (error) error->clear();
        return v;
    }

private:
    // Keeps only the first message and its line, so a later call cannot hide the original cause.
    // It returns false so that callers can write "return Fail(...)".
    bool Fail(const std::string& msg) {
        if (_error.empty()) {
            _error = msg;
            _errorLine = _line;
        }
        return false;
    }

    // The only place where _line advances, which works because strings may not contain raw line
    // breaks. A // comment stops before its line break, so that the next round counts it.
    void SkipSpace() {
        while (_pos < _s.size()) {
            char c = _s[_pos];
            if (c == '\n') {
                ++_line;
                ++_pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++_pos;
            } else if (c == '/' && _pos + 1 < _s.size() && _s[_pos + 1] == '/') {
                while (_pos < _s.size() && _s[_pos] != '\n') ++_pos;
            } else if (c == '/' && _pos + 1 < _s.size() && _s[_pos + 1] == '*') {
                _pos += 2;
                while (_pos + 1 < _s.size() && !(_s[_pos] == '*' && _s[_pos + 1] == '/')) {
                    if (_s[_pos] == '\n') ++_line;
                    ++_pos;
                }
                // Steps over the closing mark. The clamp keeps _pos inside the text when the
                // comment is never closed.
                _pos = std::min(_pos + 2, _s.size());
            } else {
                break;
            }
        }
    }

    // Each array or object passes depth + 1 to its contents, so the limit bounds the recursion and
    // with it the stack. The root has depth 0, and a value at depth 201 is refused.
    bool ParseValue(Json& out, int depth) {
        if (depth > 200) return Fail("nesting too deep");
        SkipSpace();
        if (_pos >= _s.size()) return Fail("unexpected end of text");
        // Recorded after the skip, so the value gets the line of its own first character, not that
        // of the comma or colon before it.
        out._line = _line;
        char c = _s[_pos];
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            out._type = Json::Type::String;
            return ParseString(out._string);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
        if (Word("true")) return out._type = Json::Type::Bool, out._bool = true, true;
        if (Word("false")) return out._type = Json::Type::Bool, out._bool = false, true;
        if (Word("null")) return out._type = Json::Type::Null, true;
        return Fail(std::string("unexpected character '") + c + "'");
    }

    // Does not look at what follows the word: in "truex" it accepts "true", and the caller then
    // fails on the "x". Near the end of the text substr gives a shorter piece, which cannot match.
    bool Word(std::string_view w) {
        if (_s.substr(_pos, w.size()) == w) {
            _pos += w.size();
            return true;
        }
        return false;
    }

    // Gathers every character a number could contain and leaves the grammar to strtod, which must
    // use up the whole piece. "1.2.3" is gathered entire, strtod stops at the second dot, and the
    // number is refused.
    bool ParseNumber(Json& out) {
        size_t start = _pos;
        if (_s[_pos] == '-') ++_pos;
        while (_pos < _s.size() && (std::isdigit(static_cast<unsigned char>(_s[_pos])) || _s[_pos] == '.' ||
                                    _s[_pos] == 'e' || _s[_pos] == 'E' || _s[_pos] == '+' || _s[_pos] == '-'))
            ++_pos;
        // The copy supplies the terminating zero that strtod needs and a string_view does not
        // promise.
        std::string num(_s.substr(start, _pos - start));
        char* end = nullptr;
        double v = std::strtod(num.c_str(), &end);
        if (!end || *end != '\0' || num == "-") return Fail("malformed number '" + num + "'");
        // Beyond double range strtod gives infinity, which no writer can give back.
        if (!std::isfinite(v)) return Fail("number out of range '" + num + "'");
        out._type = Json::Type::Number;
        out._number = v;
        return true;
    }

    // Expects _pos on the opening quote and leaves it just after the closing one. Decoded text is
    // appended to out, which callers pass in empty. It reads object keys as well as string values.
    bool ParseString(std::string& out) {
        ++_pos;  // opening quote
        while (_pos < _s.size()) {
            char c = _s[_pos++];
            if (c == '"') return true;
            if (c == '\n') return Fail("line break inside a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the last character has nothing to escape, so it ends as an
            // unterminated string.
            if (_pos >= _s.size()) break;
            char e = _s[_pos++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && _s.substr(_pos, 2) == "\\u") {
                        _pos += 2;
                        unsigned lo = 0;
                        if (!Hex4(lo)) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
        return Fail("unterminated string");
    }

    // Shifts four digits into cp, highest first, so cp must be zero on entry: "00e9" gives 0xE9.
    // Both letter cases are accepted.
    bool Hex4(unsigned& cp) {
        if (_pos + 4 > _s.size()) return Fail("short \\u escape");
        for (int i = 0; i < 4; ++i) {
            char h = _s[_pos++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= h - '0';
            else if (h >= 'a' && h <= 'f')
                cp |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                cp |= h - 'A' + 10;
            else
                return Fail("bad \\u escape");
        }
        return true;
    }

    // Encodes one code point in one to four bytes, six bits in each byte after the first. 0xE9
    // takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // Testing for the closing bracket at the top of each round covers both the empty array and a
    // trailing comma. A comma with no item before it still fails, in ParseValue.
    bool ParseArray(Json& out, int depth) {
        out._type = Json::Type::Array;
        ++_pos;
        for (;;) {
            SkipSpace();
            if (_pos < _s.size() && _s[_pos] == ']') {
                ++_pos;
                return true;
            }
            Json item;
            if (!ParseValue(item, depth + 1)) return false;
            out._items.push_back(std::move(item));
            SkipSpace();
            if (_pos < _s.size() && _s[_pos] == ',') {
                ++_pos;
                continue;
            }
            if (_pos < _s.size() && _s[_pos] == ']') {
                ++_pos;
                return true;
            }
            return Fail("expected ',' or ']' in an array");
        }
    }

    // Follows the same loop as ParseArray, with a quoted name and a colon before each value.
    bool ParseObject(Json& out, int depth) {
        out._type = Json::Type::Object;
        ++_pos;
        for (;;) {
            SkipSpace();
            if (_pos < _s.size() && _s[_pos] == '}') {
                ++_pos;
                return true;
            }
            if (_pos >= _s.size() || _s[_pos] != '"') return Fail("expected a quoted member name");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (_pos >= _s.size() || _s[_pos] != ':') return Fail("expected ':' after \"" + key + "\"");
            ++_pos;
            Json value;
            if (!ParseValue(value, depth + 1)) return false;
            // The test must come before AddMember, which moves the key away and does not look for
            // duplicates itself.
            if (out.Find(key)) return Fail("member \"" + key + "\" given twice");
            out.AddMember(std::move(key), std::move(value));
            SkipSpace();
            if (_pos < _s.size() && _s[_pos] == ',') {
                ++_pos;
                continue;
            }
            if (_pos < _s.size() && _s[_pos] == '}') {
                ++_pos;
                return true;
            }
            return Fail("expected ',' or '}' in an object");
        }
    }

    // A view of the caller's text, which must outlive the parser. The resulting values hold their
    // own copies of strings.
    std::string_view _s;
    size_t _pos = 0;
    int _line = 1;
    std::string _error;
    int _errorLine = 0;
};

// The temporary parser lives until the end of the statement, and the returned value refers to
// neither it nor text.
Json Json::Parse(std::string_view text, std::string* error) {
    return JsonParser(text).ParseDocument(error);
}

Json Json::ParseFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return Json();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

const char* Json::TypeName() const {
    switch (_type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Number:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    return "?";
}

// The static empty string lets other types return a reference too. Otherwise the reference points
// into this value and lasts no longer than it does.
const std::string& Json::AsString() const {
    static const std::string empty;
    return _type == Type::String ? _string : empty;
}

// Uses the index when there is one and scans otherwise. The pointer leads into _members, so adding
// a member may invalidate it.
const Json* Json::Find(std::string_view key) const {
    if (!_index.empty()) {
        auto it = _index.find(std::string(key));
        return it == _index.end() ? nullptr : &_members[it->second].second;
    }
    for (auto& m : _members)
        if (m.first == key) return &m.second;
    return nullptr;
}

// With kIndexFrom at 8, seven members are only scanned, the eighth builds the index for all, and
// the ninth adds just its own entry.
void Json::AddMember(std::string key, Json value) {
    _members.emplace_back(std::move(key), std::move(value));
    if (!_index.empty())
        _index.emplace(_members.back().first, _members.size() - 1);
    else if (_members.size() >= kIndexFrom)
        Reindex();
}

// Stores positions rather than pointers, so the index stays right when _members reallocates or the
// value is copied. emplace keeps the first of two equal keys, the same one a scan would find.
void Json::Reindex() {
    _index.clear();
    if (_members.size() < kIndexFrom) return;
    for (size_t i = 0; i < _members.size(); ++i) _index.emplace(_members[i].first, i);
}

// Returning a shared null instead of failing allows chained lookups: j["a"]["b"] is null when "a"
// is missing.
const Json& Json::operator[](std::string_view key) const {
    static const Json null;
    const Json* j = Find(key);
    return j ? *j : null;
}

Json Json::Bool(bool b) {
    Json j;
    j._type = Type::Bool;
    j._bool = b;
    return j;
}
Json Json::Number(double n) {
    Json j;
    j._type = Type::Number;
    j._number = n;
    return j;
}
Json Json::String(std::string s) {
    Json j;
    j._type = Type::String;
    j._string = std::move(s);
    return j;
}
Json Json::Array(std::vector<Json> items) {
    Json j;
    j._type = Type::Array;
    j._items = std::move(items);
    return j;
}
Json Json::Object(std::vector<std::pair<std::string, Json>> members) {
    Json j;
    j._type = Type::Object;
    j._members = std::move(members);
    // Needed because the members were moved in whole, past AddMember.
    j.Reindex();
    return j;
}

// Turns a null value into an object on first use. An existing key keeps its place in the order and
// its index entry, since only the value is replaced.
void Json::Set(std::string key, Json value) {
    _type = Type::Object;
    if (const Json* found = Find(key)) {
        const_cast<Json&>(*found) = std::move(value);
        return;
    }
    AddMember(std::move(key), std::move(value));
}

std::string Json::Quote(std::string_view s) {
    std::string out = "\"";
    // The bytes must be unsigned: where char is signed, UTF-8 bytes would be negative and fall
    // under the 0x20 test below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out + "\"";
}

// Appends to one shared string while recursing. A negative indent gives compact text, zero gives
// line breaks without spaces, and level counts the enclosing containers.
static void DumpTo(const Json& j, std::string& out, int indent, int level) {
    auto newline = [&](int lvl) {
        if (indent < 0) return;
        out.push_back('\n');
        out.append(static_cast<size_t>(indent * lvl), ' ');
    };
    switch (j.GetType()) {
        case Json::Type::Null:
            out += "null";
            break;
        case Json::Type::Bool:
            out += j.AsBool() ? "true" : "false";
            break;
        case Json::Type::Number: {
            double v = j.AsNumber();
            char buf[32];
            // Whole numbers below this bound are exact in a double, so they print without point or
            // exponent: 3.0 becomes "3".
            if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
                std::snprintf(buf, sizeof buf, "%.0f", v);
            } else if (std::isfinite(v)) {
                // The shortest form that reads back as the same double.
                for (int digits = 15; digits <= 17; ++digits) {
                    // 0.1 reads back at 15 digits and stops there, while 0.1 + 0.2 needs all 17,
                    // which is enough for any double.
                    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
                    if (std::strtod(buf, nullptr) == v) break;
                }
            } else {
                // JSON has no infinity or NaN, so these come back as null, not as numbers.
                std::snprintf(buf, sizeof buf, "null");
            }
            out += buf;
            break;
        }
        case Json::Type::String:
            out += Json::Quote(j.AsString());
            break;
        case Json::Type::Array:
            out.push_back('[');
            for (size_t i = 0; i < j.Size(); ++i) {
                if (i) out.push_back(',');
                newline(level + 1);
                DumpTo(j[i], out, indent, level + 1);
            }
            // An empty container skips this break and stays "[]" even when indented.
            if (j.Size()) newline(level);
            out.push_back(']');
            break;
        case Json::Type::Object:
            out.push_back('{');
            for (size_t i = 0; i < j.Members().size(); ++i) {
                if (i) out.push_back(',');
                newline(level + 1);
                out += Json::Quote(j.Members()[i].first);
                out += indent < 0 ? ":" : ": ";
                DumpTo(j.Members()[i].second, out, indent, level + 1);
            }
            if (!j.Members().empty()) newline(level);
            out.push_back('}');
            break;
    }
}

std::string Json::Dump(int indent) const {
    std::string out;
    DumpTo(*this, out, indent, 0);
    return out;
}
