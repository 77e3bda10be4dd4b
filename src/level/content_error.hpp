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

    // "file:pointer: problem", or "file: problem" for the whole document.
    std::string ToString() const;
    bool operator==(const ContentError&) const = default;
};

using ContentErrors = std::vector<ContentError>;

// Collects the errors of one file.
class ErrorSink {
public:
    ErrorSink(std::string file, ContentErrors& out) : file_(std::move(file)), out_(&out) {}

    void Add(std::string pointer, std::string problem);
    const std::string& File() const { return file_; }
    std::size_t Count() const { return count_; }

private:
    std::string file_;
    ContentErrors* out_;
    std::size_t count_ = 0;
};

}  // namespace quon
