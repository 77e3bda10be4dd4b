/*
 * Formats one content problem as text, and appends problems to the caller's list while counting
 * those this sink added.
 */
#include "level/content_error.hpp"

#include <utility>

namespace quon {

std::string ContentError::ToString() const {
    if (pointer.empty()) {
        return file + ": " + problem;
    }
    return file + ":" + pointer + ": " + problem;
}

void ErrorSink::Add(std::string pointer, std::string problem) {
    out_->push_back(ContentError{file_, std::move(pointer), std::move(problem)});
    ++count_;
}

}  // namespace quon
