/*
 * Formats a content problem as one printable line and files problems under the sink's file name,
 * counting the errors.
 */
#include "content/content_error.hpp"

#include <utility>

#include "engine/printable.hpp"

namespace quon {

std::string ContentError::ToString() const {
    if (pointer.empty()) {
        return engine::Printable(file + ": " + problem);
    }
    return engine::Printable(file + ":" + pointer + ": " + problem);
}

void ErrorSink::Add(std::string pointer, std::string problem) {
    out_->push_back(ContentError{file_, std::move(pointer), std::move(problem)});
    ++count_;
}

void ErrorSink::Warn(std::string pointer, std::string problem) {
    if (warnings_ != nullptr) {
        // count_ is left alone, so a file with warnings only still counts as clean.
        warnings_->push_back(ContentError{file_, std::move(pointer), "warning: " + std::move(problem)});
    }
}

}  // namespace quon
