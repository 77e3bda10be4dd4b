/*
 * Turns a parsed version 1 document into a Replay, or into nothing plus one message in the reader.
 * ReadReplay checks the top-level object first, then the preferences, the screen and input rows,
 * and the dump last; a stage is skipped once the reader has failed. Rows go through ReadScreen or
 * ReadEvent, which share ReadFrame for the leading frame number. Later stages index the document
 * by key without looking again, so the key check must stay first.
 */
#include "mission/replay.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/json_reader.hpp"
#include "mission/recording_reader.hpp"

namespace quon {

namespace {

using OrderedJson = nlohmann::ordered_json;
using engine::InputEvent;
using engine::Key;
using Type = InputEvent::Type;

// These names are the file's vocabulary: ReadEvent refuses a key without an entry, and renaming
// one makes files that hold the old name unreadable.
constexpr std::pair<Key, std::string_view> kKeyNames[] = {
    {Key::Space, "Space"},   {Key::Backspace, "Backspace"}, {Key::Return, "Return"},
    {Key::KeypadEnter, "KeypadEnter"},                      {Key::Escape, "Escape"},
    {Key::Alpha1, "Alpha1"}, {Key::Alpha2, "Alpha2"},       {Key::Alpha3, "Alpha3"},
    {Key::Alpha4, "Alpha4"}, {Key::C, "C"},                 {Key::I, "I"},  {Key::H, "H"},
    {Key::Left, "Left"},     {Key::Right, "Right"},         {Key::Up, "Up"},
    {Key::Down, "Down"},
};

// What follows the event name in a row: a key name, two coordinates, a touch id with two
// coordinates, or a width and a height.
enum class Shape { key, point, touch, size };

struct EventName {
    Type type;
    std::string_view name;
    Shape shape;
};

constexpr EventName kEventNames[] = {
    {Type::KeyDown, "keyDown", Shape::key},           {Type::KeyUp, "keyUp", Shape::key},
    {Type::PointerDown, "pointerDown", Shape::point}, {Type::PointerMove, "pointerMove", Shape::point},
    {Type::PointerUp, "pointerUp", Shape::point},     {Type::TouchDown, "touchDown", Shape::touch},
    {Type::TouchMove, "touchMove", Shape::touch},     {Type::TouchUp, "touchUp", Shape::touch},
    {Type::Resize, "resize", Shape::size},
};

using Reader = RecordingReader;
using Json = nlohmann::json;

std::string At(const std::string& where, std::size_t i) { return ChildPointer(where, i); }

// previous is the caller's running value for one list. Equal frames pass, since several events can
// arrive in the same frame: after 5, another 5 is fine and 4 is refused. A frame equal to frames
// is input that arrived after the last one had run.
bool ReadFrame(Reader& r, const Json& value, const std::string& where, std::int64_t frames,
               std::int64_t& previous, std::int64_t& frame) {
    if (!r.Whole(value, where, frame, 0, frames)) return false;
    if (frame < previous) return r.Fail(where, "frames must not go back");
    previous = frame;
    return true;
}

bool ReadEvent(Reader& r, const Json& row, const std::string& where, std::int64_t frames, std::int64_t& previous,
               ReplayInput& out) {
    // The size is checked before row[0] and row[1] are touched, because indexing a const JSON
    // array past its end is undefined.
    if (!row.is_array() || row.size() < 2) return r.Fail(where, "must be [frame, event, ...]");
    if (!ReadFrame(r, row[0], At(where, 0), frames, previous, out.frame)) return false;
    std::string name;
    if (!r.Text(row[1], At(where, 1), name)) return false;
    const auto found = std::find_if(std::begin(kEventNames), std::end(kEventNames),
                                    [&name](const EventName& e) { return e.name == name; });
    if (found == std::end(kEventNames)) return r.Fail(At(where, 1), "unknown event '" + name + "'");
    out.event = InputEvent{};
    out.event.type = found->type;
    // A touch row such as [12, "touchDown", 1, 40, 60] has 2 + 3 = 5 entries, a key row 3, and a
    // pointer or resize row 4.
    const std::size_t fields = found->shape == Shape::key ? 1 : found->shape == Shape::touch ? 3 : 2;
    if (row.size() != 2 + fields) {
        return r.Fail(where, "'" + name + "' takes " + std::to_string(fields) + " values after its name");
    }
    std::size_t next = 2;
    if (found->shape == Shape::key) {
        std::string key;
        if (!r.Text(row[2], At(where, 2), key)) return false;
        const auto k = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                    [&key](const auto& entry) { return entry.second == key; });
        if (k == std::end(kKeyNames)) return r.Fail(At(where, 2), "unknown key '" + key + "'");
        out.event.key = k->first;
        return true;
    }
    // The touch id, which may be negative, takes index 2 and moves the coordinates to 3 and 4;
    // without it they sit at 2 and 3.
    if (found->shape == Shape::touch) {
        if (!r.Whole(row[2], At(where, 2), out.event.touchId, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max())) {
            return false;
        }
        next = 3;
    }
    // A resize ends here too, so its width and height travel in position.x and position.y.
    return r.Number(row[next], At(where, next), out.event.position.x) &&
           r.Number(row[next + 1], At(where, next + 1), out.event.position.y);
}

bool ReadScreen(Reader& r, const Json& row, const std::string& where, std::int64_t frames, std::int64_t& previous,
                ReplayScreen& out) {
    if (!row.is_array() || row.size() != 7) return r.Fail(where, "must be [frame, w, h, viewX, viewY, viewW, viewH]");
    // The order must match the row, as fields[i] is filled from row[i + 1]: the screen width at
    // index 1 goes to size.x, the viewport height at index 6 comes last.
    float* fields[] = {&out.size.x,         &out.size.y,          &out.viewport.x,
                       &out.viewport.y,     &out.viewport.width,  &out.viewport.height};
    if (!ReadFrame(r, row[0], At(where, 0), frames, previous, out.frame)) return false;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (!r.Number(row[i + 1], At(where, i + 1), *fields[i])) return false;
    }
    if (out.size.x <= 0 || out.size.y <= 0) return r.Fail(where, "the screen must have a size");
    return true;
}

}  // namespace

std::optional<Replay> ReadReplay(const nlohmann::json& doc, RecordingReader& r) {
    Replay replay;
    // Each && guards the next read: seed, map and frames are indexed only after Keys has found
    // them, and the map's members only after its own Keys.
    const bool head = r.Keys(doc, "", {"format", "version", "seed", "map", "frames", "screens", "input"},
                             {"preferences", "dump"}) &&
                      r.Whole(doc["seed"], "/seed", replay.seed) && r.Keys(doc["map"], "/map", {"file", "text"}) &&
                      r.Text(doc["map"]["file"], "/map/file", replay.mapFile) &&
                      r.Text(doc["map"]["text"], "/map/text", replay.mapText) &&
                      r.Whole(doc["frames"], "/frames", replay.frames, 0, std::numeric_limits<std::int64_t>::max());
    // The limit is 24 * 3600 * 60 = 5184000 frames, so 5184001 is refused. The rows are in turn
    // held to replay.frames.
    if (head && replay.frames > Replay::kMostFrames) {
        r.Fail("/frames", "is more than the " + std::to_string(Replay::kMostFrames) + " frames of a 24-hour session");
    }
    if (!r.failed() && doc.contains("preferences")) {
        const Json& prefs = doc["preferences"];
        if (!prefs.is_object()) {
            r.Fail("/preferences", "must be an object");
        } else {
            // nlohmann::json keeps its keys sorted, so the preferences are stored in key order,
            // GameSpeed before MusicVolume, whatever the file's order.
            for (auto it = prefs.begin(); it != prefs.end() && !r.failed(); ++it) {
                const std::string where = ChildPointer("/preferences", it.key());
                float value = 0;
                if (std::ranges::find(Replay::kPreferenceKeys, it.key()) == std::end(Replay::kPreferenceKeys)) {
                    r.Fail(where, "unknown preference");
                } else if (r.Number(it.value(), where, value)) {
                    replay.preferences.emplace_back(it.key(), value);
                }
            }
        }
    }
    for (const char* list : {"screens", "input"}) {
        // doc[list] below needs the key to exist, which is known only while nothing has failed.
        if (r.failed()) break;
        const Json& rows = doc[list];
        const std::string where = std::string("/") + list;
        if (!r.Array(rows, where)) break;
        // Starts again for each list: the first input may be earlier than the last screen.
        std::int64_t previous = 0;
        for (std::size_t i = 0; i < rows.size() && !r.failed(); ++i) {
            // The string_view makes this compare the text; two plain char pointers would compare
            // addresses.
            if (list == std::string_view("screens")) {
                ReplayScreen s;
                if (ReadScreen(r, rows[i], At(where, i), replay.frames, previous, s)) replay.screens.push_back(s);
            } else {
                ReplayInput in;
                if (ReadEvent(r, rows[i], At(where, i), replay.frames, previous, in)) replay.input.push_back(in);
            }
        }
    }
    if (!r.failed() && doc.contains("dump")) {
        if (doc["dump"].is_object()) {
            replay.dump = OrderedJson(doc["dump"]);
        } else {
            r.Fail("/dump", "must be an object");
        }
    }
    // Covers every stage, the dump included, so a partly filled replay is not handed out.
    if (r.failed()) return std::nullopt;
    return replay;
}

}  // namespace quon
