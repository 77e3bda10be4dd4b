#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "frontend/sdl_handles.hpp"

namespace quon::frontend {

// Textures made on demand and kept while they are drawn; one left undrawn for a while (an old
// window size, a finished animation) is freed so memory follows what is on screen.
template <typename Key>
class TextureCache {
public:
    explicit TextureCache(std::uint64_t keep_frames = 120) : keep_frames_(keep_frames) {}

    // A cached texture, and whether every one of its pixels is opaque.
    struct Found {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    Found Find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return {};
        it->second.last_used = frame_;
        return {it->second.texture.get(), it->second.opaque};
    }

    Found Put(const Key& key, TexturePtr texture, bool opaque = false) {
        auto& entry = entries_[key];
        entry.texture = std::move(texture);
        entry.opaque = opaque;
        entry.last_used = frame_;
        return {entry.texture.get(), opaque};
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
        TexturePtr texture;
        bool opaque = false;
        std::uint64_t last_used = 0;
    };
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t keep_frames_;
};

}  // namespace quon::frontend
