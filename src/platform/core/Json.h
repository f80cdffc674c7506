#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A JSON value that remembers the line it came from, so that content errors can name file, line
// and field. Comments (// and /* */) and trailing commas are accepted: content is written by hand.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    static Json Parse(std::string_view text, std::string* error = nullptr);
    static Json ParseFile(const std::string& path, std::string* error = nullptr);

    Type GetType() const { return _type; }
    bool IsNull() const { return _type == Type::Null; }
    bool IsBool() const { return _type == Type::Bool; }
    bool IsNumber() const { return _type == Type::Number; }
    bool IsString() const { return _type == Type::String; }
    bool IsArray() const { return _type == Type::Array; }
    bool IsObject() const { return _type == Type::Object; }
    int Line() const { return _line; }
    const char* TypeName() const;

    bool AsBool(bool fallback = false) const { return _type == Type::Bool ? _bool : fallback; }
    double AsNumber(double fallback = 0) const { return _type == Type::Number ? _number : fallback; }
    const std::string& AsString() const;

    // Arrays.
    size_t Size() const { return _items.size(); }
    const Json& operator[](size_t i) const { return _items[i]; }
    const std::vector<Json>& Items() const { return _items; }
    // Objects: members in document order.
    const std::vector<std::pair<std::string, Json>>& Members() const { return _members; }
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json& operator[](std::string_view key) const;  // a null value when missing

    // Building values in code (tests, tools).
    static Json Bool(bool b);
    static Json Number(double n);
    static Json String(std::string s);
    static Json Array(std::vector<Json> items = {});
    static Json Object(std::vector<std::pair<std::string, Json>> members = {});
    void Push(Json item) { _items.push_back(std::move(item)); }
    void Set(std::string key, Json value);

    std::string Dump(int indent = -1) const;
    static std::string Quote(std::string_view s);

private:
    friend class JsonParser;
    // Looking a key up stays constant-time in large objects (a big prefs file, a long catalogue);
    // small objects, the common case, are scanned and pay for no index.
    static constexpr size_t kIndexFrom = 8;
    void AddMember(std::string key, Json value);
    void Reindex();
    Type _type = Type::Null;
    int _line = 0;
    bool _bool = false;
    double _number = 0;
    std::string _string;
    std::vector<Json> _items;
    std::vector<std::pair<std::string, Json>> _members;
    std::unordered_map<std::string, size_t> _index;  // key to position in _members, once large
};
