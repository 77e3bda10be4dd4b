#pragma once

// The strict reading shared by every version of the recording file: one document, read until
// its first problem, which is told as "FILE: /json/pointer: problem" on one line.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quon {

class RecordingReader {
public:
    using Json = nlohmann::json;

    explicit RecordingReader(std::string label) : label_(std::move(label)) {}

    // Always false, so a read can end with `return r.Fail(...)`. Only the first problem is kept.
    bool Fail(const std::string& where, const std::string& problem);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& label() const { return label_; }

    // An object holding every required key and nothing but the required and optional ones.
    bool Keys(const Json& object, const std::string& where, std::initializer_list<std::string_view> required,
              std::initializer_list<std::string_view> optional = {});
    bool Whole(const Json& value, const std::string& where, std::int64_t& out, std::int64_t low, std::int64_t high);
    bool Whole(const Json& value, const std::string& where, std::uint64_t& out);
    bool Whole(const Json& value, const std::string& where, int& out, int low, int high);
    // A number that fits a float.
    bool Number(const Json& value, const std::string& where, float& out);
    bool Text(const Json& value, const std::string& where, std::string& out);
    bool Array(const Json& value, const std::string& where);

private:
    std::string label_;
    std::string error_;
};

}  // namespace quon
