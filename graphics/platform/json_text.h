// Small JSON texts (a run's summary, what the browser page is told): strings, and
// objects and arrays of numbers, booleans, strings and each other.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gravo::platform {

// A JSON string of the library's bytes: control characters and the bytes of the
// program's own code page (past ASCII) as \u00XX.
inline std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

class JsonArray;

// Members are gathered as finished text without the braces, which text() adds to a copy, so adding
// may go on after a call to it.
class JsonObject {
public:
    void add(std::string_view name, std::string_view value) { member(name, jsonString(value)); }
    // Without this overload a string literal would pick the bool one, because pointer to bool is a
    // standard conversion and ranks above building a string_view; "no" would come out as true.
    void add(std::string_view name, const char* value) { add(name, std::string_view(value)); }
    void add(std::string_view name, const std::string& value) { add(name, std::string_view(value)); }
    void add(std::string_view name, double value) { member(name, number(value)); }
    void add(std::string_view name, int value) { member(name, std::to_string(value)); }
    void add(std::string_view name, bool value) { member(name, value ? "true" : "false"); }
    inline void add(std::string_view name, const JsonArray& value);
    std::string text() const { return "{" + members_ + "}"; }

private:
    static std::string number(double v) {
        char text[32];
        // Seventeen significant digits are enough to read the same double back: 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", v);
        return text;
    }
    // The value must already be JSON text, since only the name is quoted here. A name added twice
    // appears twice.
    void member(std::string_view name, const std::string& value) {
        if (!members_.empty()) members_ += ',';
        members_ += jsonString(name) + ':' + value;
    }
    std::string members_;
};

class JsonArray {
public:
    static JsonArray of(const std::vector<std::string>& strings) {
        JsonArray a;
        for (const auto& s : strings) a.item(jsonString(s));
        return a;
    }
    // Copies the object's text as it is now; members added to o later do not show up in the array.
    void add(const JsonObject& o) { item(o.text()); }
    std::string text() const { return "[" + items_ + "]"; }

private:
    void item(const std::string& value) {
        if (!items_.empty()) items_ += ',';
        items_ += value;
    }
    std::string items_;
};

inline void JsonObject::add(std::string_view name, const JsonArray& value) {
    member(name, value.text());
}

}  // namespace gravo::platform
