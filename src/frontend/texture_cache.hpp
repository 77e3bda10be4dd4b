#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "frontend/sdl_handles.hpp"

namespace quon::frontend {

// Textures made on demand and kept while they are drawn; one left undrawn for a while (an old
// window size, a finished animation) is freed so memory follows what is on screen. `Value`
// holds the textures made for one key.
template <typename Key, typename Value = TexturePtr>
class TextureCache {
public:
    explicit TextureCache(std::uint64_t keep_frames = 120) : keep_frames_(keep_frames) {}

    // The textures made for `key`, or null.
    const Value* Find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.last_used = frame_;
        return &it->second.value;
    }

    const Value& Put(const Key& key, Value value) {
        auto& entry = entries_[key];
        entry.value = std::move(value);
        entry.last_used = frame_;
        return entry.value;
    }

    // Called once per presented frame.
    void EndFrame() {
        ++frame_;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.last_used > keep_frames_) {
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Value value;
        std::uint64_t last_used = 0;
    };
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t keep_frames_;
};

}  // namespace quon::frontend
