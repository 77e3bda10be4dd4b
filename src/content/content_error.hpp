#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quon {

// One problem in an authored content file: which file, where in it (a JSON pointer,
// empty for the whole document) and what is wrong.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string problem;

    // "file:pointer: problem", or "file: problem" for the whole document; control characters
    // (which names and keys from the file may hold) are escaped.
    std::string ToString() const;
    bool operator==(const ContentError&) const = default;
};

using ContentErrors = std::vector<ContentError>;

// Collects the errors of one file, and its warnings when given somewhere to put them.
class ErrorSink {
public:
    ErrorSink(std::string file, ContentErrors& out, ContentErrors* warnings = nullptr)
        : file_(std::move(file)), out_(&out), warnings_(warnings) {}

    void Add(std::string pointer, std::string problem);
    // Something odd that does not stop the file from loading; its problem reads "warning: ...".
    void Warn(std::string pointer, std::string problem);
    const std::string& File() const { return file_; }
    ContentErrors* Warnings() const { return warnings_; }
    // Errors only.
    std::size_t Count() const { return count_; }

private:
    std::string file_;
    ContentErrors* out_;
    ContentErrors* warnings_;
    std::size_t count_ = 0;
};

}  // namespace quon
