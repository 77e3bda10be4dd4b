#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quon {

// A readable record: story note, author note, device help or droid help.
// Authored once and never changed, so every holder shares one copy (see NoteRef).
struct Note {
    std::int32_t ID = 0;
    std::string ShortTitle;
    std::string Title;
    std::string Date;
    std::string img;         // sprite name, empty = none
    std::string deviceHelp;  // help panel template name, empty = none
    std::string Text;
    std::string rusTitle;
    std::string rusDate;
    std::string rusText;
    bool specialRecord = false;
    bool isDeviceHelp = false;
};

// Shared, read-only note; null means "no note".
using NoteRef = std::shared_ptr<const Note>;

}  // namespace quon
