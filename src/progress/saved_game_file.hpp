#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/atomic_file.hpp"
#include "engine/data_folder.hpp"
#include "nrbf/save_record.hpp"

namespace quon {

// The saved game's record as it was last read, built or written, and what its reading and
// writing in the data folder found: a damaged file kept aside, a write that failed, a run
// that must not write.
class SavedGameFile {
public:
    // The current saved-game record: the one last read, built or written. It is a snapshot of
    // the saved progress taken by ConvertDataForSave; the progress is the keeper's own fields,
    // so statistics are read and changed through FindLevelStats / RecordMapRun, not through it.
    std::optional<nrbf::QuonSave> gameSave;
    // A run whose equipment the window was given (--devices) plays on a copy of the progress:
    // the saved game is read but never written, so devices the player does not own never reach it.
    bool trialRun = false;

    // What a read found, for the screen that tells the player: a file that was there
    // but could not be read, and the name it was kept as ("" when it could not be renamed and
    // stays in place, unsaved over).
    struct SaveReadState {
        bool found = false;  // a saved game was there and read
        bool damaged = false;
        std::string keptAs;
    };

    // The record in `folder`, or none (no file, or a damaged one, which is renamed aside).
    std::optional<nrbf::QuonSave> ReadFrom(engine::DataFolder& folder, std::ostream& messages);
    // Writes gameSave (when there is one) atomically; the failure names the file and says why.
    // A trial run writes nothing and succeeds.
    [[nodiscard]] engine::IoResult WriteTo(engine::DataFolder& folder, std::ostream& messages);

    // The failure of the run's last write that failed ("" when none has): `quon flow` exits on it.
    const std::string& LastFailedSave() const { return lastFailedSave_; }

    // The start's read, once: false when the run has read its saved game already.
    bool StartReadDue() const { return !startRead_; }
    // What the start's read found; the last read until it has run.
    const SaveReadState& StartRead() const { return startRead_ ? *startRead_ : lastSaveRead_; }
    void MarkStartRead() { startRead_ = lastSaveRead_; }
    // What the player has yet to be told of the start's read (a damaged file), once: the first
    // screen able to tell takes it. "" when there is nothing, or nothing left, to tell.
    std::string TakeSaveNotice();
    // What the player is told about an unreadable saved game.
    static std::string DamagedSaveMessage(const SaveReadState& read);

private:
    bool saveBlocked_ = false;  // an unreadable save is in place and could not be renamed
    SaveReadState lastSaveRead_;
    std::optional<SaveReadState> startRead_;  // what the start's read found, once it has run
    bool startNoticeTold_ = false;
    std::string lastFailedSave_;
};

}  // namespace quon
