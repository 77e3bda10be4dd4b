/*
 * Loads keyed animation states and works out the pose an object shows at a given moment. Load
 * keeps just the states that read without a problem. PoseOf then looks up the state of the object
 * and of each ancestor, samples the clip at that state's own time and nests the results from the
 * inside out. Sampling relies on keys in time order, which Load enforces.
 */
#include "content/motion.hpp"

#include <cmath>
#include <numbers>

#include "engine/scene_object.hpp"
#include "content/json_reader.hpp"

namespace quon {
namespace {

// Rotation is mixed as a plain number, so going from 350 to 10 degrees turns back through 180.
Pose Lerp(const Pose& a, const Pose& b, float t) {
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    return {mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation),
            mix(a.alpha, b.alpha),
            mix(a.brightness, b.brightness)};
}

bool ReadKey(const Json& value, const std::string& pointer, ErrorSink& errors, MotionClip::Key& key) {
    ObjectReader r(value, pointer, errors);
    if (!r.IsObject()) return false;
    bool ok = r.GetRequired("t", key.t);
    Pose& p = key.pose;
    r.Get("x", p.x);
    r.Get("y", p.y);
    float scale = 1;
    // The common scale comes first so that a single axis can override it: scale 2 with scaleY 1
    // gives 2 by 1.
    if (r.Get("scale", scale)) p.scaleX = p.scaleY = scale;
    r.Get("scaleX", p.scaleX);
    r.Get("scaleY", p.scaleY);
    r.Get("rotation", p.rotation);
    r.Get("alpha", p.alpha);
    r.Get("brightness", p.brightness);
    r.RejectUnknownKeys();
    return ok;
}

}  // namespace

Pose Pose::Within(const Pose& outer) const {
    // Offsets of a child turn and stretch with its parent's pose, like its transform does.
    const float turn = outer.rotation * std::numbers::pi_v<float> / 180;
    // The offset is stretched before it is turned: x 10 inside a pose at x 5 with scale 2 and
    // rotation 90 becomes 20 long and lands at x 5, 20 further along y.
    const float cx = x * outer.scaleX, cy = y * outer.scaleY;
    return {outer.x + cx * std::cos(turn) - cy * std::sin(turn),
            outer.y + cx * std::sin(turn) + cy * std::cos(turn),
            scaleX * outer.scaleX,
            scaleY * outer.scaleY,
            rotation + outer.rotation,
            alpha * outer.alpha,
            brightness * outer.brightness};
}

Pose MotionClip::Sample(float time) const {
    if (keys.empty()) return {};
    const float length = keys.back().t;
    // With a last key at 2, time 5 samples at 1, and time 2 starts over at the first key. Negative
    // times count as 0, and a clip of length 0 does not loop, since fmod by 0 gives no number.
    if (loop && length > 0) time = std::fmod(std::max(time, 0.0f), length);
    if (time <= keys.front().t) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Of two keys sharing a time, the earlier wins at that very time and the later starts the
        // next stretch, which allows a jump.
        if (time <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            return Lerp(keys[i - 1].pose, keys[i].pose, span > 0 ? (time - keys[i - 1].t) / span : 1);
        }
    }
    return keys.back().pose;
}

MotionLibrary MotionLibrary::Load(const std::filesystem::path& file, ContentErrors& errors) {
    MotionLibrary library;
    ErrorSink sink(file.string(), errors);
    const std::optional<Json> document = ParseJsonFile(file, sink);
    if (!document) return library;
    if (!document->is_object()) {
        sink.Add("", "expected an object of animation states, got " + DescribeJsonType(*document));
        return library;
    }
    for (const auto& [state, value] : document->items()) {
        const std::string pointer = ChildPointer("", state);
        const std::size_t problems_before = sink.Count();
        ObjectReader r(value, pointer, sink);
        if (!r.IsObject()) continue;
        MotionClip clip;
        r.Get("loop", clip.loop);
        const Json* keys = r.Child("keys");
        r.RejectUnknownKeys();
        if (!keys || !keys->is_array() || keys->empty()) {
            sink.Add(r.PointerOf("keys"), "expected a non-empty array of keys");
            continue;
        }
        for (std::size_t i = 0; i < keys->size(); ++i) {
            MotionClip::Key key;
            const std::string at = ChildPointer(r.PointerOf("keys"), i);
            if (!ReadKey((*keys)[i], at, sink, key)) continue;
            // Equal times pass. A key out of order is still added, but the new error keeps the
            // whole clip out of the library below.
            if (!clip.keys.empty() && key.t < clip.keys.back().t)
                sink.Add(ChildPointer(at, "t"), "keys must be in time order");
            clip.keys.push_back(key);
        }
        if (sink.Count() == problems_before) library.clips_.emplace(state, std::move(clip));
    }
    return library;
}

const MotionClip* MotionLibrary::Find(std::string_view state) const {
    auto it = clips_.find(state);
    return it == clips_.end() ? nullptr : &it->second;
}

Pose MotionLibrary::PoseOf(const engine::SceneObject& object) const {
    Pose pose;
    if (clips_.empty()) return pose;
    for (const engine::SceneObject* o = &object; o; o = o->parent()) {
        if (!o->animation || o->animation->state.empty()) continue;
        if (const MotionClip* clip = Find(o->animation->state))
            pose = pose.Within(clip->Sample(o->animation->stateTime));
    }
    return pose;
}

}  // namespace quon
