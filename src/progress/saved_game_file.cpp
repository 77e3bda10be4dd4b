/*
 * Wraps the reading and writing of the save file with a memory of what the last read found. A
 * damaged file with no kept-aside name blocks writing until another read clears the block.
 * ReadFrom hands the record back without storing it, so gameSave has to be set before WriteTo has
 * anything to write. TakeSaveNotice works from the copy made by MarkStartRead, not from the last
 * read.
 */
#include "progress/saved_game_file.hpp"

#include <ostream>
#include <utility>

#include "engine/printable.hpp"
#include "progress/save_file.hpp"

namespace quon {

std::optional<nrbf::QuonSave> SavedGameFile::ReadFrom(engine::DataFolder& folder, std::ostream& messages) {
    SaveFileRead read = ReadSaveFile(folder, messages);
    // A damaged file that could not be renamed must not be replaced by a new game.
    saveBlocked_ = read.damaged && read.keptAs.empty();
    lastSaveRead_ = {read.save.has_value(), read.damaged, read.keptAs};
    return std::move(read.save);
}

engine::IoResult SavedGameFile::WriteTo(engine::DataFolder& folder, std::ostream& messages) {
    engine::IoResult result;
    if (trialRun) return result;
    if (!gameSave) {
        result = engine::IoResult::Fail("the game is not saved: there is no record to write");
    } else if (saveBlocked_) {
        result = engine::IoResult::Fail(engine::Printable(SaveFilePath(folder)) +
                                        ": the game is not saved: the unreadable file could not be kept aside");
        messages << result.error << "\n";
    } else {
        result = WriteSaveFile(folder, *gameSave, messages);
    }
    // A later success leaves this text in place, so one failed write stays visible for the rest of
    // the run.
    if (!result) lastFailedSave_ = result.error;
    return result;
}

std::string SavedGameFile::TakeSaveNotice() {
    // Before MarkStartRead the answer is empty and the told flag stays unset, so a later call can
    // still deliver the notice.
    if (!startRead_ || !startRead_->damaged || startNoticeTold_) return {};
    startNoticeTold_ = true;
    return DamagedSaveMessage(*startRead_);
}

std::string SavedGameFile::DamagedSaveMessage(const SaveReadState& read) {
    if (read.keptAs.empty()) {
        return "Your saved game could not be read. It was left where it is, and this session "
               "will not save over it.";
    }
    return "Your saved game could not be read. It was kept as " + read.keptAs +
           " in the game's data folder, and a new game begins.";
}

}  // namespace quon
