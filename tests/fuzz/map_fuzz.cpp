// libFuzzer target for the map loader, checked against the shipped catalogue. Besides not
// crashing, leaking or tripping the sanitizers, a map either loads or says why, and what loads
// keeps the limits every later reader counts on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/content.hpp"

using namespace quon;

namespace {

const Content& Catalogue() {
    static const Content content = [] {
        ContentErrors errors;
        // Maps are fuzzed here, not skills: any skill may stand anywhere.
        const SkillShapeOf anywhere = [](SkillType) { return SkillShape{{true, true, true}, {}}; };
        Content loaded = Content::LoadCatalogue(QUON_SOURCE_DIR "/content", anywhere, errors);
        if (!errors.empty()) std::abort();
        return loaded;
    }();
    return content;
}

bool WithinLimits(const MapDescription& m) {
    const auto entries = m.AllEntries();
    if (m.XSize < 1 || m.YSize < 1 || m.XSize > MapDescription::kMaxBoardSide ||
        m.YSize > MapDescription::kMaxBoardSide || entries.size() > MapDescription::kMaxEntities) {
        return false;
    }
    for (const DroidDescription* d : entries) {
        if (d->xpos < 0 || d->ypos < 0 || d->xpos >= m.XSize || d->ypos >= m.YSize || d->lootAmount < 0 ||
            d->lootAmount > MapDescription::kMaxLootAmount) {
            return false;
        }
    }
    const MapResources r = m.GetMapResources();
    return r.schemes >= 0 && r.metals >= 0 && r.batteries >= 0 && r.chips >= 0 && r.Total() >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ContentErrors errors;
    ContentErrors warnings;
    const std::optional<MapDescription> map = Catalogue().ParseMapText(text, "fuzz.json", errors, &warnings);
    if (map.has_value() == !errors.empty()) __builtin_trap();
    if (map && !WithinLimits(*map)) __builtin_trap();
    for (const ContentError& e : errors) {
        if (e.ToString().find('\x1b') != std::string::npos) __builtin_trap();  // printed escaped
    }
    return 0;
}
