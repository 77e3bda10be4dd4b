#include "mission/replay.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/atomic_file.hpp"
#include "engine/engine.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_controller.hpp"

namespace quon {

namespace {

// Read in document order too, so a stored dump compares key by key with a fresh one.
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

// Reads one document, stopping at the first problem; `where` is the JSON pointer.
class Reader {
public:
    explicit Reader(std::string label) : label_(std::move(label)) {}

    bool Fail(const std::string& where, const std::string& problem) {
        if (error_.empty()) error_ = label_ + ": " + (where.empty() ? "/" : where) + ": " + problem;
        return false;
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    bool Keys(const OrderedJson& object, const std::string& where, std::initializer_list<std::string_view> required,
              std::initializer_list<std::string_view> optional = {}) {
        if (!object.is_object()) return Fail(where, "must be an object");
        for (const auto& [key, value] : object.items()) {
            const auto known = [&key](std::string_view k) { return k == key; };
            if (std::none_of(required.begin(), required.end(), known) &&
                std::none_of(optional.begin(), optional.end(), known)) {
                return Fail(where + "/" + key, "unknown key");
            }
        }
        for (std::string_view k : required) {
            if (!object.contains(std::string(k))) return Fail(where, "missing key '" + std::string(k) + "'");
        }
        return true;
    }

    template <class T>
    bool Whole(const OrderedJson& value, const std::string& where, T& out, T low, T high) {
        if (!value.is_number_integer()) return Fail(where, "must be a whole number");
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(high)) return Fail(where, "is out of range");
            out = static_cast<T>(v);
        } else {
            const auto v = value.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(low) || (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(high))) {
                return Fail(where, "is out of range");
            }
            out = static_cast<T>(v);
        }
        return true;
    }

    bool Number(const OrderedJson& value, const std::string& where, float& out) {
        if (!value.is_number()) return Fail(where, "must be a number");
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            return Fail(where, "must be a finite number");
        }
        out = static_cast<float>(v);
        return true;
    }

    bool Text(const OrderedJson& value, const std::string& where, std::string& out) {
        if (!value.is_string()) return Fail(where, "must be a string");
        out = value.get<std::string>();
        return true;
    }

private:
    std::string label_;
    std::string error_;
};

std::string At(const std::string& where, std::size_t i) { return where + "/" + std::to_string(i); }

bool ReadFrame(Reader& r, const OrderedJson& value, const std::string& where, std::int64_t frames,
               std::int64_t& previous, std::int64_t& frame) {
    if (!r.Whole<std::int64_t>(value, where, frame, 0, frames)) return false;
    if (frame < previous) return r.Fail(where, "frames must not go back");
    previous = frame;
    return true;
}

bool ReadEvent(Reader& r, const OrderedJson& row, const std::string& where, std::int64_t frames, std::int64_t& previous,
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
        if (!r.Whole<int>(row[2], At(where, 2), out.event.touchId, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max())) {
            return false;
        }
        next = 3;
    }
    return r.Number(row[next], At(where, next), out.event.position.x) &&
           r.Number(row[next + 1], At(where, next + 1), out.event.position.y);
}

bool ReadScreen(Reader& r, const OrderedJson& row, const std::string& where, std::int64_t frames, std::int64_t& previous,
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

std::optional<Replay> ParseReplay(std::string_view text, const std::string& label, std::string& error) {
    const OrderedJson doc = OrderedJson::parse(text, nullptr, false);
    Reader r(label);
    if (doc.is_discarded()) {
        error = label + ": not a JSON document";
        return std::nullopt;
    }
    Replay replay;
    std::string format;
    int version = 0;
    const bool head = r.Keys(doc, "", {"format", "version", "seed", "map", "frames", "screens", "input"},
                             {"preferences", "dump"}) &&
                      r.Text(doc["format"], "/format", format) &&
                      (format == Replay::kFormat || r.Fail("/format", "must be \"quon-replay\"")) &&
                      r.Whole<int>(doc["version"], "/version", version, 0, 1000) &&
                      (version == Replay::kVersion ||
                       r.Fail("/version", "version " + std::to_string(version) + " is not known (this game reads " +
                                              std::to_string(Replay::kVersion) + ")")) &&
                      r.Whole<std::uint64_t>(doc["seed"], "/seed", replay.seed, 0,
                                             std::numeric_limits<std::uint64_t>::max()) &&
                      r.Keys(doc["map"], "/map", {"file", "text"}) &&
                      r.Text(doc["map"]["file"], "/map/file", replay.mapFile) &&
                      r.Text(doc["map"]["text"], "/map/text", replay.mapText) &&
                      r.Whole<std::int64_t>(doc["frames"], "/frames", replay.frames, 0,
                                            std::numeric_limits<std::int64_t>::max());
    if (head && doc.contains("preferences")) {
        const OrderedJson& prefs = doc["preferences"];
        if (!prefs.is_object()) {
            r.Fail("/preferences", "must be an object");
        }
        for (auto it = prefs.begin(); prefs.is_object() && it != prefs.end() && !r.failed(); ++it) {
            float value = 0;
            if (r.Number(it.value(), "/preferences/" + it.key(), value)) replay.preferences.emplace_back(it.key(), value);
        }
    }
    for (const char* list : {"screens", "input"}) {
        if (r.failed()) break;
        const OrderedJson& rows = doc[list];
        const std::string where = std::string("/") + list;
        if (!rows.is_array()) {
            r.Fail(where, "must be an array");
            break;
        }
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
            replay.dump = doc["dump"];
        } else {
            r.Fail("/dump", "must be an object");
        }
    }
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> LoadReplayFile(const std::filesystem::path& file, std::string& error) {
    std::string problem;
    const std::optional<engine::Bytes> bytes = engine::ReadWholeFile(file, &problem);
    if (!bytes) {
        error = file.string() + ": cannot read: " + problem;
        return std::nullopt;
    }
    return ParseReplay(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file.string(),
                       error);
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
