/*
 * Turns JSON text into a document and reads typed values out of it, reporting problems to an
 * ErrorSink with a pointer to the place. Parsing runs with a ParseTracker as the library's
 * callback; it mirrors the open containers on a stack, from which the pointers are built. The
 * ReadJsonValue overloads check type and range before they touch the output. ObjectReader sits on
 * top and remembers the keys it is asked for, so RejectUnknownKeys has to come after all the
 * reads.
 */
#include "content/json_reader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace quon {

// A key's own '~' and '/' are escaped so they cannot be taken for separators: key "a/b~c" under
// "/x" gives "/x/a~1b~0c".
std::string ChildPointer(std::string_view parent, std::string_view key) {
    std::string pointer(parent);
    pointer += '/';
    for (char c : key) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
    return pointer;
}

std::string ChildPointer(std::string_view parent, std::size_t index) {
    return std::string(parent) + '/' + std::to_string(index);
}

std::string DescribeJsonType(const Json& value) {
    // Integers are split off first because the library's type_name() says "number" for them too; a
    // 1.5 where an integer belongs then reads "expected integer, got number".
    if (value.is_number_integer()) {
        return "integer";
    }
    if (value.is_number_float()) {
        return "number";
    }
    return value.type_name();
}

namespace {

// Raised from the parser's callback to stop reading a document nested too deeply.
struct TooDeep {
    std::string pointer;
};

// Tracks where the parser is: a repeated key is reported with its pointer (the parsed document
// keeps only the last value of a repeated key, silently losing data), a document nested deeper
// than kMaxJsonDepth is stopped at once, and an error thrown while reading a value can name it.
class ParseTracker {
public:
    explicit ParseTracker(ErrorSink& errors) : errors_(&errors) {}

    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Must run before the push: the new container is a child of the frame now on top
                // and takes its index there.
                EnterChild();
                // The outermost container comes with depth 0, so 64 levels pass and the 65th
                // throws.
                if (depth >= static_cast<int>(kMaxJsonDepth)) {
                    throw TooDeep{CurrentPointer()};
                }
                frames_.push_back(Frame{event == Json::parse_event_t::object_start, {}, {}, 0});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!frames_.empty()) {
                    frames_.pop_back();
                }
                break;
            case Json::parse_event_t::key:
                if (!frames_.empty() && parsed.is_string()) {
                    Frame& frame = frames_.back();
                    // Stored before the duplicate test, so the pointer reported ends in the
                    // repeated key itself.
                    frame.key = parsed.get<std::string>();
                    if (!frame.keys.insert(frame.key).second) {
                        errors_->Add(CurrentPointer(), "duplicate key \"" + frame.key + "\"");
                    }
                }
                break;
            case Json::parse_event_t::value:
                EnterChild();
                break;
        }
        // The library drops a value when its callback returns false; true keeps the whole
        // document.
        return true;
    }

    // The pointer of the value the parser is reading now (the last one seen once it is read).
    std::string ValuePointer() const {
        // In an object the key event has already named the value. In an array the index is taken
        // only once an element is read, so a failing number is still at nextIndex: {"a":[1,1e999]}
        // gives "/a/1".
        if (frames_.empty() || frames_.back().isObject) {
            return CurrentPointer();
        }
        return CurrentPointer(frames_.size() - 1) + '/' + std::to_string(frames_.back().nextIndex);
    }

private:
    // One open object or array. `key` is the last key seen, or the last index as digits; `keys` is
    // filled for objects alone, and nextIndex moves for arrays alone.
    struct Frame {
        bool isObject;
        std::set<std::string> keys;
        std::string key;
        std::size_t nextIndex;
    };

    // A new value starts: inside an array it takes the next index.
    void EnterChild() {
        if (!frames_.empty() && !frames_.back().isObject) {
            frames_.back().key = std::to_string(frames_.back().nextIndex++);
        }
    }

    // The pointer made of the first `count` frames (all of them by default).
    std::string CurrentPointer(std::size_t count = static_cast<std::size_t>(-1)) const {
        std::string pointer;
        for (std::size_t i = 0; i < frames_.size() && i < count; ++i) {
            const Frame& frame = frames_[i];
            pointer = frame.isObject ? ChildPointer(pointer, frame.key) : pointer + '/' + frame.key;
        }
        return pointer;
    }

    ErrorSink* errors_;
    std::vector<Frame> frames_;
};

// The library's message without its "[json.exception...] " prefix.
std::string LibraryMessage(const Json::exception& e) {
    std::string text = e.what();
    if (auto end = text.find("] "); text.starts_with("[json.exception") && end != std::string::npos) {
        text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

std::optional<Json> ParseJsonText(std::string_view text, ErrorSink& errors) {
    // Held apart until the parse succeeds; if it throws, these are dropped and the failure alone
    // is reported.
    ContentErrors duplicates;
    ErrorSink duplicateSink(errors.File(), duplicates);
    ParseTracker tracker(duplicateSink);
    // parse_error derives from Json::exception, so its handler has to stand before the general
    // one, which is left with failures whose message gives no position.
    try {
        // The library takes its callback by value, so the lambda captures a reference: a copied
        // tracker would leave this one without frames when ValuePointer is asked below.
        Json document = Json::parse(text, [&tracker](int depth, Json::parse_event_t event, Json& parsed) {
            return tracker(depth, event, parsed);
        });
        for (auto& e : duplicates) {
            errors.Add(std::move(e.pointer), std::move(e.problem));
        }
        return document;
    } catch (const Json::parse_error& e) {
        errors.Add("", "invalid JSON: " + LibraryMessage(e));
    } catch (const TooDeep& e) {
        errors.Add(e.pointer, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const Json::exception& e) {
        // A number too large for a double, say: the library names no place, the tracker does.
        errors.Add(tracker.ValuePointer(), "invalid JSON: " + LibraryMessage(e));
    }
    return std::nullopt;
}

std::optional<Json> ParseJsonFile(const std::filesystem::path& path, ErrorSink& errors,
                                  const engine::FileKind& kind) {
    std::string problem;
    std::optional<std::string> text = engine::ReadBoundedFile(path, kind, problem);
    if (!text) {
        errors.Add("", problem);
        return std::nullopt;
    }
    return ParseJsonText(*text, errors);
}

bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors, bool& out) {
    if (!value.is_boolean()) {
        errors.Add(pointer, "expected boolean, got " + DescribeJsonType(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors,
                   std::int32_t& out) {
    // A number written 1.0 is stored as floating point and refused here.
    if (!value.is_number_integer()) {
        errors.Add(pointer, "expected integer, got " + DescribeJsonType(value));
        return false;
    }
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64 would wrap to
    // -1 and pass.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                          : value.get<std::int64_t>() >= lo && value.get<std::int64_t>() <= hi;
    if (!fits) {
        errors.Add(pointer, "integer " + value.dump() + " is out of the 32-bit range");
        return false;
    }
    out = static_cast<std::int32_t>(value.get<std::int64_t>());
    return true;
}

bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors, float& out) {
    if (!value.is_number()) {
        errors.Add(pointer, "expected number, got " + DescribeJsonType(value));
        return false;
    }
    const double number = value.get<double>();
    // The negated <= makes a NaN fail too. The test precedes the cast because 1e39, fine as a
    // double, does not fit a float.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        errors.Add(pointer, "number " + value.dump() + " is out of the 32-bit float range");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadJsonValue(const Json& value, const std::string& pointer, ErrorSink& errors,
                   std::string& out) {
    if (!value.is_string()) {
        errors.Add(pointer, "expected string, got " + DescribeJsonType(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

std::size_t CountChars(std::string_view text) {
    // UTF-8 continuation bytes have the top bits 10 and are skipped: "é" is the bytes C3 A9, and
    // just C3 counts, giving 1.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool ReadJsonText(const Json& value, const std::string& pointer, ErrorSink& errors, std::string& out,
                  std::size_t maxChars) {
    if (!value.is_string()) return ReadJsonValue(value, pointer, errors, out);
    const auto& text = value.get_ref<const std::string&>();
    if (const std::size_t chars = CountChars(text); chars > maxChars) {
        errors.Add(pointer, "text of " + std::to_string(chars) + " characters is longer than the " +
                                std::to_string(maxChars) + " allowed here");
        return false;
    }
    out = text;
    return true;
}

// Keeps a pointer to `value`, not a copy, so the JSON must outlive the reader. The message uses
// pointer_ because `pointer` has been moved from.
ObjectReader::ObjectReader(const Json& value, std::string pointer, ErrorSink& errors)
    : object_(value.is_object() ? &value : nullptr), pointer_(std::move(pointer)), errors_(&errors) {
    if (object_ == nullptr) {
        errors_->Add(pointer_, "expected object, got " + DescribeJsonType(value));
    }
}

const Json* ObjectReader::Child(std::string_view key) {
    // Recording happens here so that Get, GetText and a direct Child call all mark the key as
    // known.
    known_.emplace(key);
    if (object_ == nullptr) {
        return nullptr;
    }
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

void ObjectReader::RejectUnknownKeys() {
    if (object_ == nullptr) {
        return;
    }
    for (const auto& [key, value] : object_->items()) {
        if (!known_.contains(key)) {
            errors_->Add(PointerOf(key), "unknown key \"" + key + "\"");
        }
    }
}

}  // namespace quon
