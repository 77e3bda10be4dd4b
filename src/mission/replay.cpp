#include "mission/replay.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/atomic_file.hpp"
#include "engine/engine.hpp"
#include "level/json_reader.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/recording_reader.hpp"

namespace quon {

namespace {

using OrderedJson = nlohmann::ordered_json;
using engine::InputEvent;
using engine::Key;
using Type = InputEvent::Type;

constexpr std::pair<Key, std::string_view> kKeyNames[] = {
    {Key::Space, "Space"},   {Key::Backspace, "Backspace"}, {Key::Return, "Return"},
    {Key::KeypadEnter, "KeypadEnter"},                      {Key::Escape, "Escape"},
    {Key::Alpha1, "Alpha1"}, {Key::Alpha2, "Alpha2"},       {Key::Alpha3, "Alpha3"},
    {Key::Alpha4, "Alpha4"}, {Key::C, "C"},                 {Key::I, "I"},
    {Key::Left, "Left"},     {Key::Right, "Right"},         {Key::Up, "Up"},
    {Key::Down, "Down"},
};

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

std::string_view KeyName(Key key) {
    for (const auto& [k, name] : kKeyNames) {
        if (k == key) return name;
    }
    return "?";
}

const EventName& NameOf(Type type) {
    for (const EventName& e : kEventNames) {
        if (e.type == type) return e;
    }
    return kEventNames[0];
}

OrderedJson EventToJson(const ReplayInput& in) {
    const EventName& name = NameOf(in.event.type);
    OrderedJson row = OrderedJson::array({in.frame, name.name});
    const InputEvent& e = in.event;
    switch (name.shape) {
        case Shape::key: row.push_back(KeyName(e.key)); break;
        case Shape::touch: row.push_back(e.touchId); [[fallthrough]];
        case Shape::point:
        case Shape::size:
            row.push_back(e.position.x);
            row.push_back(e.position.y);
            break;
    }
    return row;
}

// ---------------------------------------------------------------- strict reading

using Reader = RecordingReader;
using Json = nlohmann::json;

std::string At(const std::string& where, std::size_t i) { return ChildPointer(where, i); }

bool ReadFrame(Reader& r, const Json& value, const std::string& where, std::int64_t frames,
               std::int64_t& previous, std::int64_t& frame) {
    if (!r.Whole(value, where, frame, 0, frames)) return false;
    if (frame < previous) return r.Fail(where, "frames must not go back");
    previous = frame;
    return true;
}

bool ReadEvent(Reader& r, const Json& row, const std::string& where, std::int64_t frames, std::int64_t& previous,
               ReplayInput& out) {
    if (!row.is_array() || row.size() < 2) return r.Fail(where, "must be [frame, event, ...]");
    if (!ReadFrame(r, row[0], At(where, 0), frames, previous, out.frame)) return false;
    std::string name;
    if (!r.Text(row[1], At(where, 1), name)) return false;
    const auto found = std::find_if(std::begin(kEventNames), std::end(kEventNames),
                                    [&name](const EventName& e) { return e.name == name; });
    if (found == std::end(kEventNames)) return r.Fail(At(where, 1), "unknown event '" + name + "'");
    out.event = InputEvent{};
    out.event.type = found->type;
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
    if (found->shape == Shape::touch) {
        if (!r.Whole(row[2], At(where, 2), out.event.touchId, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max())) {
            return false;
        }
        next = 3;
    }
    return r.Number(row[next], At(where, next), out.event.position.x) &&
           r.Number(row[next + 1], At(where, next + 1), out.event.position.y);
}

bool ReadScreen(Reader& r, const Json& row, const std::string& where, std::int64_t frames, std::int64_t& previous,
                ReplayScreen& out) {
    if (!row.is_array() || row.size() != 7) return r.Fail(where, "must be [frame, w, h, viewX, viewY, viewW, viewH]");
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

// ---------------------------------------------------------------- file

OrderedJson ReplayToJson(const Replay& replay) {
    OrderedJson preferences = OrderedJson::object();
    for (const auto& [key, value] : replay.preferences) preferences[key] = value;
    OrderedJson screens = OrderedJson::array();
    for (const ReplayScreen& s : replay.screens) {
        screens.push_back({s.frame, s.size.x, s.size.y, s.viewport.x, s.viewport.y, s.viewport.width,
                           s.viewport.height});
    }
    OrderedJson input = OrderedJson::array();
    for (const ReplayInput& in : replay.input) input.push_back(EventToJson(in));
    OrderedJson doc;
    doc["format"] = Replay::kFormat;
    doc["version"] = Replay::kVersion;
    doc["seed"] = replay.seed;
    doc["map"] = {{"file", replay.mapFile}, {"text", replay.mapText}};
    doc["preferences"] = std::move(preferences);
    doc["frames"] = replay.frames;
    doc["screens"] = std::move(screens);
    doc["input"] = std::move(input);
    if (replay.dump) doc["dump"] = *replay.dump;
    return doc;
}

std::optional<Replay> ReadReplay(const nlohmann::json& doc, RecordingReader& r) {
    Replay replay;
    const bool head = r.Keys(doc, "", {"format", "version", "seed", "map", "frames", "screens", "input"},
                             {"preferences", "dump"}) &&
                      r.Whole(doc["seed"], "/seed", replay.seed) && r.Keys(doc["map"], "/map", {"file", "text"}) &&
                      r.Text(doc["map"]["file"], "/map/file", replay.mapFile) &&
                      r.Text(doc["map"]["text"], "/map/text", replay.mapText) &&
                      r.Whole(doc["frames"], "/frames", replay.frames, 0, std::numeric_limits<std::int64_t>::max());
    if (head && replay.frames > Replay::kMostFrames) {
        r.Fail("/frames", "is more than the " + std::to_string(Replay::kMostFrames) + " frames of a 24-hour session");
    }
    if (!r.failed() && doc.contains("preferences")) {
        const Json& prefs = doc["preferences"];
        if (!prefs.is_object()) {
            r.Fail("/preferences", "must be an object");
        } else {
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
        if (r.failed()) break;
        const Json& rows = doc[list];
        const std::string where = std::string("/") + list;
        if (!r.Array(rows, where)) break;
        std::int64_t previous = 0;
        for (std::size_t i = 0; i < rows.size() && !r.failed(); ++i) {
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
    if (r.failed()) return std::nullopt;
    return replay;
}

bool SaveReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    const std::string text = ReplayToJson(replay).dump(1) + "\n";
    const engine::IoResult written = engine::WriteFileAtomically(file, engine::Bytes(text.begin(), text.end()));
    if (!written) {
        error = written.error;
    }
    return written.ok;
}

std::optional<Replay> StartReplay(std::uint64_t seed, const std::filesystem::path& mapFile, std::string& error) {
    std::string problem;
    const std::optional<engine::Bytes> bytes = engine::ReadWholeFile(mapFile, &problem);
    if (!bytes) {
        error = mapFile.string() + ": cannot read: " + problem;
        return std::nullopt;
    }
    Replay replay;
    replay.seed = seed;
    replay.mapFile = mapFile.generic_string();
    replay.mapText.assign(bytes->begin(), bytes->end());
    return replay;
}

// ---------------------------------------------------------------- recording

ReplayRecorder::ReplayRecorder(engine::Engine& engine, Replay replay)
    : engine_(engine), replay_(std::move(replay)), firstFrame_(engine.clock().frameCount()) {
    for (std::string_view key : Replay::kPreferenceKeys) {
        if (engine_.preferences().HasKey(key)) {
            replay_.preferences.emplace_back(key, engine_.preferences().GetFloat(key));
        }
    }
    engine_.inputQueue().SetListener([this](const InputEvent& e) { replay_.input.push_back({Frame(), e}); });
}

ReplayRecorder::~ReplayRecorder() { engine_.inputQueue().SetListener({}); }

std::int64_t ReplayRecorder::Frame() const { return engine_.clock().frameCount() - firstFrame_; }

void ReplayRecorder::BeforeFrame() {
    const engine::Vec2 size = engine_.screenSize();
    const engine::Rect view = engine_.viewport();
    if (replay_.screens.empty() || replay_.screens.back().size != size || replay_.screens.back().viewport != view) {
        replay_.screens.push_back({Frame(), size, view});
    }
}

Replay ReplayRecorder::Finish(const NinjaController* mission) const {
    Replay done = replay_;
    done.frames = Frame();
    if (mission != nullptr) {
        done.dump = DumpMission(*mission);
    }
    return done;
}

}  // namespace quon
