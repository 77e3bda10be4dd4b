#include "mission/recording_file.hpp"

#include "engine/atomic_file.hpp"
#include "engine/bounded_file.hpp"
#include "engine/printable.hpp"
#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "mission/recording_reader.hpp"

namespace quon {

namespace {

using Json = nlohmann::json;

// What the rules alone cannot know: the view's input gate, help pages and compass (it shows
// for seconds of the player's time), the scene, the keeper.
constexpr std::string_view kViewKeys[] = {"inputBlocked", "compass", "dialog", "scene", "keeper"};

// The dump only ever gains keys: what a recording made before a key existed says nothing of
// it, so the played side drops the keys its recorded counterpart lacks, at every depth.
void DropLaterKeys(const Json& recorded, Json& played) {
    if (recorded.is_object() && played.is_object()) {
        for (auto it = played.begin(); it != played.end();) {
            const auto there = recorded.find(it.key());
            if (there == recorded.end()) {
                it = played.erase(it);
            } else {
                DropLaterKeys(*there, it.value());
                ++it;
            }
        }
    } else if (recorded.is_array() && played.is_array()) {
        for (std::size_t i = 0; i < recorded.size() && i < played.size(); ++i) {
            DropLaterKeys(recorded[i], played[i]);
        }
    }
}

}  // namespace

std::optional<Recording> ParseRecording(std::string_view text, const std::string& label, std::string& error) {
    RecordingReader r(label);
    ContentErrors problems;
    ErrorSink sink(label, problems);
    const std::optional<Json> doc = ParseJsonText(text, sink);
    if (!problems.empty()) {
        // A syntax error has no place; too deep a nesting, a number out of range or a repeated
        // key has one.
        const ContentError& first = problems.front();
        if (!doc && first.pointer.empty()) {
            error = engine::Printable(label + ": not a JSON document");
        } else {
            r.Fail(first.pointer, first.problem);
            error = r.error();
        }
        return std::nullopt;
    }
    std::string format;
    int version = 0;
    const bool head = (doc->is_object() || r.Fail("", "must be an object")) &&
                      (doc->contains("format") || r.Fail("", "missing key 'format'")) &&
                      (doc->contains("version") || r.Fail("", "missing key 'version'")) &&
                      r.Text((*doc)["format"], "/format", format) &&
                      (format == Replay::kFormat || r.Fail("/format", "must be \"quon-replay\"")) &&
                      r.Whole((*doc)["version"], "/version", version, 0, 1000);
    std::optional<Recording> recording;
    if (head && version == Replay::kVersion) {
        if (std::optional<Replay> replay = ReadReplay(*doc, r)) recording = std::move(*replay);
    } else if (head && version == SessionRecording::kVersion) {
        if (std::optional<SessionRecording> session = ReadSessionRecording(*doc, r)) recording = std::move(*session);
    } else if (head) {
        r.Fail("/version", "version " + std::to_string(version) + " is not known (this game reads " +
                               std::to_string(Replay::kVersion) + " and " +
                               std::to_string(SessionRecording::kVersion) + ")");
    }
    if (!recording) error = r.error();
    return recording;
}

std::optional<Recording> LoadRecordingFile(const std::filesystem::path& file, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = engine::ReadBoundedFile(file, engine::kRecordingFile, problem);
    if (!text) {
        error = engine::Printable(file.string() + ": cannot read: " + problem);
        return std::nullopt;
    }
    return ParseRecording(*text, file.string(), error);
}

bool SaveRecordingFile(const std::filesystem::path& file, const SessionRecording& recording, std::string& error) {
    const std::string text = SessionRecordingToJson(recording).dump(1) + "\n";
    const engine::IoResult written = engine::WriteFileAtomically(file, engine::Bytes(text.begin(), text.end()));
    if (!written) {
        error = written.error;
    }
    return written.ok;
}

bool EndedAlike(const nlohmann::ordered_json& recorded, const nlohmann::ordered_json& played, bool viewKeys) {
    Json a(recorded);
    Json b(played);
    if (!viewKeys) {
        for (std::string_view key : kViewKeys) {
            if (a.is_object()) a.erase(std::string(key));
            if (b.is_object()) b.erase(std::string(key));
        }
    }
    DropLaterKeys(a, b);
    return a == b;
}

}  // namespace quon
