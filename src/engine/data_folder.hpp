#pragma once
// The player's persistent data folder (saved game, preferences, analytics events).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.hpp"

namespace quon::engine {

// Files are addressed by a plain file name ("saveGame.sav"): names with a path separator,
// "." or ".." are refused, so nothing outside the folder can be reached.
class DataFolder {
public:
    virtual ~DataFolder() = default;
    virtual std::string basePath() const = 0;
    virtual bool Exists(std::string_view name) const = 0;
    virtual std::optional<Bytes> Read(std::string_view name, std::string* error = nullptr) const = 0;
    virtual IoResult Write(std::string_view name, const Bytes& data) = 0;  // atomic
    virtual IoResult Append(std::string_view name, std::string_view text) = 0;
    // Gives the file `from` the name `to`; refused when `to` is already taken, so nothing is
    // ever replaced by a rename.
    virtual IoResult Rename(std::string_view from, std::string_view to) = 0;
    // The plain names of the regular files here, sorted; none while the folder is not there.
    virtual std::vector<std::string> Names() const = 0;
    // The folder of that plain name inside this one (the player's own maps are in "maps"), made
    // on its first write as this one is; it lives as long as this one. Null for a name that is
    // not plain.
    virtual DataFolder* Folder(std::string_view name) = 0;

    static bool IsPlainFileName(std::string_view name);
};

// Renames the file `name` to the first free "NAME.damaged", "NAME.damaged.1", ... and returns
// that name; empty, with `error` saying why, when it could not (the file is then where it was).
std::string KeepAside(DataFolder& folder, std::string_view name, std::string& error);

// $XDG_DATA_HOME/quon, else $HOME/.local/share/quon, else ./quon-data. A relative XDG_DATA_HOME
// or HOME is passed over, so the last is the only relative answer and a caller can tell the player.
std::filesystem::path DefaultDataPath();

class FileDataFolder : public DataFolder {
public:
    static constexpr const char* kLockFile = "quon.lock";

    // The folder (and the folders above it) is created on the first write or lock: it is the
    // game's own. Files are written only as regular files, never through a link or into a pipe.
    explicit FileDataFolder(std::filesystem::path base = DefaultDataPath());
    ~FileDataFolder() override;
    FileDataFolder(const FileDataFolder&) = delete;
    FileDataFolder& operator=(const FileDataFolder&) = delete;

    // Takes the folder for this process until it is destroyed (an flock on kLockFile, not
    // waited for), so two games never write one folder. Fails when another process holds it.
    IoResult Lock();
    std::string basePath() const override { return base_.string(); }
    bool Exists(std::string_view name) const override;
    // Regular files up to the saved game's size cap only (kSavedGameFile).
    std::optional<Bytes> Read(std::string_view name, std::string* error = nullptr) const override;
    IoResult Write(std::string_view name, const Bytes& data) override;
    IoResult Append(std::string_view name, std::string_view text) override;
    IoResult Rename(std::string_view from, std::string_view to) override;
    std::vector<std::string> Names() const override;
    DataFolder* Folder(std::string_view name) override;

private:
    IoResult MakeFolder() const;

    std::filesystem::path base_;
    int lockFd_ = -1;
    std::map<std::string, std::unique_ptr<FileDataFolder>, std::less<>> folders_;
};

class MemoryDataFolder : public DataFolder {
public:
    std::string basePath() const override { return "memory:"; }
    bool Exists(std::string_view name) const override;
    std::optional<Bytes> Read(std::string_view name, std::string* error = nullptr) const override;
    IoResult Write(std::string_view name, const Bytes& data) override;
    IoResult Append(std::string_view name, std::string_view text) override;
    IoResult Rename(std::string_view from, std::string_view to) override;
    std::vector<std::string> Names() const override;
    DataFolder* Folder(std::string_view name) override;

    // Tests: make every later write, append and rename fail (as a full or read-only disk would).
    void SetFailWrites(bool fail) { failWrites_ = fail; }

private:
    std::map<std::string, Bytes, std::less<>> files_;
    std::map<std::string, std::unique_ptr<MemoryDataFolder>, std::less<>> folders_;
    bool failWrites_ = false;
};

}  // namespace quon::engine
