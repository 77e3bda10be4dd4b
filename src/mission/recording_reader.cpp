/*
 * Checks JSON values against the type and range a caller expects and copies those that pass into
 * plain variables. A check returns true, or hands its problem to Fail and returns false, so
 * callers chain them with && and stop at the first bad value. A reader that has failed stays
 * failed, so a new document needs a new reader. An output is written only when its check succeeds.
 */
#include "mission/recording_reader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/printable.hpp"
#include "content/json_reader.hpp"

namespace quon {

bool RecordingReader::Fail(const std::string& where, const std::string& problem) {
    // Keys and names come from the file: escaped, so the message stays one line on a terminal.
    if (error_.empty()) error_ = engine::Printable(label_ + ": " + (where.empty() ? "/" : where) + ": " + problem);
    return false;
}

bool RecordingReader::Keys(const Json& object, const std::string& where,
                           std::initializer_list<std::string_view> required,
                           std::initializer_list<std::string_view> optional) {
    // The type comes first because items() also walks arrays and plain values. Unknown keys are
    // looked for before missing ones, so a misspelt required key is reported under its own name.
    if (!object.is_object()) return Fail(where, "must be an object");
    for (const auto& [key, value] : object.items()) {
        const auto known = [&key](std::string_view k) { return k == key; };
        if (std::none_of(required.begin(), required.end(), known) &&
            std::none_of(optional.begin(), optional.end(), known)) {
            return Fail(ChildPointer(where, key), "unknown key");
        }
    }
    for (std::string_view k : required) {
        if (!object.contains(k)) return Fail(where, "missing key '" + std::string(k) + "'");
    }
    return true;
}

bool RecordingReader::Whole(const Json& value, const std::string& where, std::int64_t& out, std::int64_t low,
                            std::int64_t high) {
    if (!value.is_number_integer()) return Fail(where, "must be a whole number");
    // nlohmann stores a parsed non-negative integer as unsigned. Comparing with high before the
    // cast keeps 9223372036854775808 from turning negative; a negative high is tested apart, as
    // casting it would give a huge limit.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (high < 0 || v > static_cast<std::uint64_t>(high)) return Fail(where, "is out of range");
        out = static_cast<std::int64_t>(v);
        return true;
    }
    const auto v = value.get<std::int64_t>();
    if (v < low || v > high) return Fail(where, "is out of range");
    out = v;
    return true;
}

bool RecordingReader::Whole(const Json& value, const std::string& where, std::uint64_t& out) {
    if (!value.is_number_integer()) return Fail(where, "must be a whole number");
    // A parsed -1 is whole but stored signed, so it ends here, while 1.5 already fails above.
    if (!value.is_number_unsigned()) return Fail(where, "is out of range");
    out = value.get<std::uint64_t>();
    return true;
}

bool RecordingReader::Whole(const Json& value, const std::string& where, int& out, int low, int high) {
    std::int64_t wide = 0;
    // Reading through 64 bits lets 3000000000 be refused instead of wrapping in an int.
    if (!Whole(value, where, wide, low, high)) return false;
    out = static_cast<int>(wide);
    return true;
}

bool RecordingReader::Number(const Json& value, const std::string& where, float& out) {
    if (!value.is_number()) return Fail(where, "must be a number");
    const double v = value.get<double>();
    // 1e39 is a finite double yet beyond the largest float, about 3.4e38, and converting it would
    // be undefined.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
        return Fail(where, "must be a finite number");
    }
    out = static_cast<float>(v);
    return true;
}

bool RecordingReader::Text(const Json& value, const std::string& where, std::string& out) {
    if (!value.is_string()) return Fail(where, "must be a string");
    out = value.get<std::string>();
    return true;
}

bool RecordingReader::Array(const Json& value, const std::string& where) {
    return value.is_array() || Fail(where, "must be an array");
}

}  // namespace quon
