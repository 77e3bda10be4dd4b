#pragma once

// Strict reading of authored JSON: every problem is reported with its JSON pointer and
// reading goes on, so one pass lists all the problems of a file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/bounded_file.hpp"
#include "content/content_error.hpp"
#include "content/enum_names.hpp"

namespace quon {

using Json = nlohmann::json;

std::string ChildPointer(std::string_view parent, std::string_view key);
std::string ChildPointer(std::string_view parent, std::size_t index);

// "string", "integer", "number", "boolean", "array", "object" or "null".
std::string DescribeJsonType(const Json& value);

// No authored document needs more levels than this; deeper ones are refused before they are built.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses a document. Syntax errors, numbers out of range, nesting deeper than kMaxJsonDepth and
// duplicate keys are reported with where they are; none unless the whole document was read.
std::optional<Json> ParseJsonText(std::string_view text, ErrorSink& errors);
// Reads (within the size cap of its kind) and parses a file; an unreadable file is reported.
std::optional<Json> ParseJsonFile(const std::filesystem::path& path, ErrorSink& errors,
                                  const engine::FileKind& kind = engine::kContentFile);

// Typed reads of one value; a wrong type is reported at `pointer` and leaves `out` alone.
bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors, bool& out);
bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors,
                   std::int32_t& out);
bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors, float& out);
bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors,
                   std::string& out);

// Every authored text may end up on a screen, so the content readers give each a cap in
// characters (UTF-8 code points): names, titles, dates, sprite and template names a line's
// worth, the few body texts a panel's. A longer text is refused with the cap rather than cut.
inline constexpr std::size_t kMaxNameChars = 100;
inline constexpr std::size_t kMaxDescriptionChars = 2000;  // a map's, a device's, a skill's
inline constexpr std::size_t kMaxPageChars = 4000;         // a note's or a help page's text

// Code points of UTF-8 text (a stray continuation byte counts for nothing).
std::size_t CountChars(std::string_view text);
// A string of at most `maxChars` characters.
bool ReadJsonText(const Json& value, const std::string& pointer, ErrorSink& errors, std::string& out,
                  std::size_t maxChars);

// Enumerations are written by name.
template <class E>
    requires requires { EnumTraits<E>::entries; }
bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors, E& out) {
    if (!value.is_string()) {
        errors.Add(pointer, "expected a " + std::string(EnumTraits<E>::typeName) +
                                " name (string), got " + DescribeJsonType(value));
        return false;
    }
    const auto& name = value.get_ref<const std::string&>();
    if (auto parsed = EnumFromName<E>(name)) {
        out = *parsed;
        return true;
    }
    errors.Add(pointer, "unknown " + std::string(EnumTraits<E>::typeName) + " \"" + name + "\"");
    return false;
}

// Reads the keys of one JSON object. Every key the reader is asked about is known; the
// rest are reported by RejectUnknownKeys.
class ObjectReader {
public:
    // A value that is not an object is reported, and every read then finds nothing.
    ObjectReader(const Json& value, std::string pointer, ErrorSink& errors);

    bool IsObject() const { return object_ != nullptr; }
    const std::string& Pointer() const { return pointer_; }
    std::string PointerOf(std::string_view key) const { return ChildPointer(pointer_, key); }
    ErrorSink& Errors() { return *errors_; }

    // The raw value of a known key, or null when absent.
    const Json* Child(std::string_view key);

    // Reads a known optional key into `out` when present; true when present and well-typed.
    template <class T>
    bool Get(std::string_view key, T& out) {
        const Json* value = Child(key);
        return value != nullptr && ReadJsonValue(*value, PointerOf(key), *errors_, out);
    }

    // Reads a known optional text of at most `maxChars` characters.
    bool GetText(std::string_view key, std::string& out, std::size_t maxChars) {
        const Json* value = Child(key);
        return value != nullptr && ReadJsonText(*value, PointerOf(key), *errors_, out, maxChars);
    }

    // Like Get, but an absent key is reported as missing.
    template <class T>
    bool GetRequired(std::string_view key, T& out) {
        return Present(key) && Get(key, out);
    }
    bool GetRequiredText(std::string_view key, std::string& out, std::size_t maxChars) {
        return Present(key) && GetText(key, out, maxChars);
    }

    // Reports every key of the object that no Get or Child asked about.
    void RejectUnknownKeys();

private:
    // False, reported as missing, when an object lacks the key.
    bool Present(std::string_view key) {
        if (IsObject() && Child(key) == nullptr) {
            errors_->Add(pointer_, "missing key \"" + std::string(key) + "\"");
            return false;
        }
        return true;
    }

    const Json* object_;
    std::string pointer_;
    ErrorSink* errors_;
    std::set<std::string, std::less<>> known_;
};

}  // namespace quon
