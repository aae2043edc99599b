// Small JSON texts for the page: objects and arrays of numbers, booleans, strings and
// each other. Strings are the library's Latin-1 bytes, written as \u escapes where
// JSON wants them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gravo::platform::web {

inline std::string jsonString(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        // Where char is signed, 0xE9 would be negative and be printed with extra leading digits;
        // the unsigned value avoids that.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Declared ahead because objects can hold arrays and arrays hold objects.
class JsonArray;

// Collects the members as text without the braces, which text() adds, so it can be read at any
// point. Names are not compared: adding one twice writes it twice.
class JsonObject {
public:
    void add(std::string_view name, std::string_view value) { member(name, jsonString(value)); }
    // Without this overload a string literal would pick the bool one, since pointer to bool is a
    // built-in conversion and is preferred to building a string_view, and the member would read
    // true.
    void add(std::string_view name, const char* value) { add(name, std::string_view(value)); }
    void add(std::string_view name, const std::string& value) { add(name, std::string_view(value)); }
    void add(std::string_view name, double value) { member(name, number(value)); }
    void add(std::string_view name, int value) { member(name, std::to_string(value)); }
    void add(std::string_view name, bool value) { member(name, value ? "true" : "false"); }
    inline void add(std::string_view name, const JsonArray& value);
    std::string text() const { return "{" + members_ + "}"; }

private:
    // Seventeen significant digits are enough to get the same double back, and whole numbers show
    // no fraction: 3.0 gives 3. The value must be finite, as JSON has no form for infinity or NaN.
    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", v);
        return text;
    }
    // The name is quoted here, but the value must already be JSON text. The comma goes before
    // every member except the first, so none trails.
    void member(std::string_view name, const std::string& value) {
        if (!members_.empty()) members_ += ',';
        members_ += jsonString(name) + ':' + value;
    }
    std::string members_;
};

class JsonArray {
public:
    // Quotes and escapes each string; item() itself takes finished JSON.
    static JsonArray of(const std::vector<std::string>& strings) {
        JsonArray a;
        for (const auto& s : strings) a.item(jsonString(s));
        return a;
    }
    void add(const JsonObject& o) { item(o.text()); }
    std::string text() const { return "[" + items_ + "]"; }

private:
    void item(const std::string& value) {
        if (!items_.empty()) items_ += ',';
        items_ += value;
    }
    std::string items_;
};

// Defined down here because value.text() needs the complete JsonArray.
inline void JsonObject::add(std::string_view name, const JsonArray& value) {
    member(name, value.text());
}

}  // namespace gravo::platform::web
