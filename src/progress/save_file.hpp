#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data_folder.hpp"
#include "nrbf/save_record.hpp"

namespace quon {

inline constexpr std::string_view kSaveFile = "saveGame.sav";

// What reading the saved game found.
struct SaveFileRead {
    std::optional<nrbf::QuonSave> save;  // none: no file, or a damaged one
    bool damaged = false;                // a file was there but could not be read
    std::string keptAs;                  // the name a damaged file was given ("" if it is still in place)
};

// Reads "saveGame.sav". A file that cannot be read as a saved game is renamed to
// "saveGame.sav.damaged" (or ".damaged.1", ".damaged.2", ... when taken), so the next save does
// not replace it, and one line saying so goes to `messages`.
SaveFileRead ReadSaveFile(engine::DataFolder& folder, std::ostream& messages);

// The same read for a tool that must change nothing on disk: a damaged file is left where it is
// and `error` names it and says why. None with an empty `error` when there is no saved game.
std::optional<nrbf::QuonSave> ReadSaveFileUnchanged(engine::DataFolder& folder, std::string& error);

// The record as one MS-NRBF message, or none with `error` saying why when reading it back would
// fail (a record over the reader's limits, or a file over the saved game's size cap): nothing is
// written that the game would then refuse to load.
std::optional<engine::Bytes> SaveFileBytes(const nrbf::QuonSave& save, std::string& error);

// Where the saved game of that folder lives, for messages.
std::string SaveFilePath(const engine::DataFolder& folder);

// Writes the record (SaveFileBytes) atomically: a crash or a full disk leaves the previous save
// in place. A failure names the file and says why, in the result and as one line to `messages`.
engine::IoResult WriteSaveFile(engine::DataFolder& folder, const nrbf::QuonSave& save, std::ostream& messages);

}  // namespace quon
