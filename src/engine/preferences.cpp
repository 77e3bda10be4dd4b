/*
 * Keeps named float settings in memory and stores them as key=value lines. Loading sorts each
 * non-empty line into values_ or, when it cannot be parsed, into kept_ with a note in problems_,
 * so that Save can write both back. Setters touch only memory and mark it dirty_; nothing reaches
 * the disk until Save is called. A file that cannot be read goes through Refuse, which either
 * keeps it aside or turns saving off for the run.
 */
#include "engine/preferences.hpp"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/bounded_file.hpp"
#include "engine/data_folder.hpp"

namespace quon::engine {

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::SetFloat(std::string_view key, float value) {
    // These characters shape the file: a key "a=b" set to 1 would be read back as key "a" with the
    // text "b=1", which is no number.
    if (key.empty() || key.find_first_of("=\r\n") != std::string_view::npos)
        throw std::invalid_argument("preference key '" + std::string(key) + "' must be one line without '='");
    auto it = values_.find(key);
    // Storing an equal value leaves dirty_ as it was.
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void FilePreferences::Refuse(const std::string& why) {
    namespace fs = std::filesystem;
    const std::string name = file_.filename().string();
    std::string keptAs, error = "it is not a regular file";
    std::error_code ec;
    // symlink_status does not follow links, so a link, like a folder, is not kept aside and ends
    // in the branch that turns saving off.
    if (fs::is_regular_file(fs::symlink_status(file_, ec))) {
        FileDataFolder folder(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
        keptAs = KeepAside(folder, name, error);
    }
    if (keptAs.empty()) {
        writable_ = false;
        problems_.push_back(name + ": " + why + "; it could not be kept aside (" + error +
                            "), so it is left as it is and this run saves no settings");
    } else {
        problems_.push_back(name + ": " + why + "; it is kept as " + keptAs + " and the defaults are used");
    }
}

FilePreferences::FilePreferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // A missing file is a normal first run with no problem noted. A link counts as present even
    // when its target is gone.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string error;
    auto bytes = ReadBoundedBytes(file_, kPreferencesFile, error);
    if (!bytes) {
        Refuse(error);
        return;
    }
    std::string_view all(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    int lineNo = 0;
    while (!all.empty()) {
        // Blank lines are counted too, so the number in a message matches the one an editor shows.
        ++lineNo;
        auto end = all.find('\n');
        std::string_view line = all.substr(0, end);
        all = end == std::string_view::npos ? std::string_view{} : all.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto where = [&] { return file_.filename().string() + ":" + std::to_string(lineNo) + ": "; };
        auto eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            problems_.push_back(where() + "expected key=value");
            // With no key to match against values_, this line is written back by every Save.
            kept_.push_back({"", std::string(line)});
            continue;
        }
        std::string_view text = line.substr(eq + 1);
        float value = 0;
        auto [ptr, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be consumed: "1.5x" stops at the x and is refused, as are a
        // leading space, an empty text and a number out of range for float.
        if (err != std::errc() || ptr != text.data() + text.size()) {
            problems_.push_back(where() + "'" + std::string(text) + "' is not a number");
            kept_.push_back({std::string(line.substr(0, eq)), std::string(line)});
            continue;
        }
        // When a key appears twice, the later readable line wins.
        values_[std::string(line.substr(0, eq))] = value;
    }
}

IoResult FilePreferences::Save() {
    // Writing now would destroy a file whose contents were neither loaded nor kept elsewhere.
    if (!writable_) return IoResult::Fail("'" + file_.string() + "' could not be read or kept aside, so it is not written over");
    std::string out;
    for (auto& [key, value] : values_) {
        char buf[32];
        // The shortest form of a float fits well within 32 characters, so the buffer cannot run
        // out.
        auto [ptr, err] = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back exactly
        (void)err;
        out += key;
        out += '=';
        out.append(buf, ptr);
        out += '\n';
    }
    // A line the game could not read stays the player's, unless the game has since set its key.
    for (const KeptLine& line : kept_) {
        // Kept lines follow all the values, so an unreadable line may move down in the file after
        // a save.
        if (!line.key.empty() && values_.contains(line.key)) continue;
        out += line.text;
        out += '\n';
    }
    // The config folder is the game's own, so it is made when missing.
    std::error_code ec;
    if (const auto folder = file_.parent_path(); !folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return IoResult::Fail("cannot create the config folder '" + file_.parent_path().string() + "': " + ec.message());
    IoResult r = WriteFileAtomically(file_, Bytes(out.begin(), out.end()));
    // After a failed write the settings still count as unsaved.
    if (r) dirty_ = false;
    return r;
}

}  // namespace quon::engine
