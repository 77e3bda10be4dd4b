/*
 * Moves the saved game between its file in the data folder and the record in memory. Both reading
 * functions tell a missing file from an unreadable one, but only ReadSaveFile may rename the file.
 * WriteSaveFile gets its bytes from SaveFileBytes, which decodes them again first, so a record the
 * reader refuses never reaches the folder.
 */
#include "progress/save_file.hpp"

#include <ostream>

#include "engine/bounded_file.hpp"
#include "engine/printable.hpp"

namespace quon {

std::string SaveFilePath(const engine::DataFolder& folder) {
    return folder.basePath() + "/" + std::string(kSaveFile);
}

SaveFileRead ReadSaveFile(engine::DataFolder& folder, std::ostream& messages) {
    SaveFileRead result;
    // No save together with damaged still false is how the caller recognises a new player.
    if (!folder.Exists(kSaveFile)) return result;
    const std::string where = SaveFilePath(folder);
    std::string error;
    std::optional<engine::Bytes> bytes = folder.Read(kSaveFile, &error);
    if (!bytes) {
        // No rename is tried when the bytes cannot be fetched, so keptAs stays empty.
        // LoadDataFromDisk takes damaged with an empty keptAs as the sign to block saving.
        result.damaged = true;
        messages << where << ": cannot read the saved game (" << error
                 << "); it is left in place and this run will not save\n";
        return result;
    }
    nrbf::Result<nrbf::QuonSave> read = nrbf::ReadQuonSave(*bytes);
    if (read) {
        result.save = std::move(read).value();
        return result;
    }
    result.damaged = true;
    std::string notKept;
    // An empty name means the rename failed, with the reason in notKept. That reason is printed
    // first, and the second line then says what it means for this run.
    result.keptAs = engine::KeepAside(folder, kSaveFile, notKept);
    if (result.keptAs.empty()) messages << notKept << "\n";
    messages << where << ": not a readable saved game (" << engine::Printable(read.error().ToString()) << "); ";
    if (result.keptAs.empty()) {
        messages << "it could not be renamed, so it is left in place and this run will not save\n";
    } else {
        messages << "it is kept as " << result.keptAs << " and a new game starts\n";
    }
    return result;
}

std::optional<nrbf::QuonSave> ReadSaveFileUnchanged(engine::DataFolder& folder, std::string& error) {
    // The path and the reason go through Printable because the caller may show this text directly.
    error.clear();
    if (!folder.Exists(kSaveFile)) return std::nullopt;
    std::string why;
    std::optional<engine::Bytes> bytes = folder.Read(kSaveFile, &why);
    if (!bytes) {
        error = engine::Printable(SaveFilePath(folder)) + ": cannot read the saved game (" + engine::Printable(why) + ")";
        return std::nullopt;
    }
    nrbf::Result<nrbf::QuonSave> read = nrbf::ReadQuonSave(*bytes);
    if (!read) {
        error = engine::Printable(SaveFilePath(folder)) + ": not a readable saved game (" +
                engine::Printable(read.error().ToString()) + ")";
        return std::nullopt;
    }
    return std::move(read).value();
}

std::optional<engine::Bytes> SaveFileBytes(const nrbf::QuonSave& save, std::string& error) {
    engine::Bytes bytes = nrbf::WriteQuonSave(save);
    // Checked before the trial read, so an oversized record is refused with its size and the cap
    // in the message.
    if (bytes.size() > engine::kSavedGameFile.cap) {
        error = "the saved game would be " + std::to_string(bytes.size()) + " bytes, more than the " +
                engine::DescribeSize(engine::kSavedGameFile.cap) + " allowed for a saved game";
        return std::nullopt;
    }
    if (nrbf::Result<nrbf::QuonSave> back = nrbf::ReadQuonSave(bytes); !back) {
        error = "the saved game could not be read back: " + back.error().ToString();
        return std::nullopt;
    }
    return bytes;
}

engine::IoResult WriteSaveFile(engine::DataFolder& folder, const nrbf::QuonSave& save, std::ostream& messages) {
    std::string error;
    std::optional<engine::Bytes> bytes = SaveFileBytes(save, error);
    // A record that cannot be encoded and a write that fails meet here, so both get the same
    // message with the path and the promise that the old save remains. Nothing has touched the
    // folder in the first case.
    engine::IoResult written = bytes ? folder.Write(kSaveFile, *bytes) : engine::IoResult::Fail(error);
    if (!written) {
        written.error = engine::Printable(SaveFilePath(folder)) + ": the game could not be saved (" + written.error +
                        "); the previous save is unchanged";
        messages << written.error << "\n";
    }
    return written;
}

}  // namespace quon
