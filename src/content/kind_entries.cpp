#include "content/kind_entries.hpp"

#include <cstdint>

#include "content/content_error.hpp"
#include "content/enum_names.hpp"
#include "content/json_reader.hpp"
#include "content/map_description.hpp"

namespace quon::kind_checks {

void Trap(const EntryCheck& c) {
    if (c.list != 0 || static_cast<std::int64_t>(c.position) != c.entry.index) {
        c.errors.Add(ChildPointer(c.pointer, "index"), "a trap must sit in droids at the position equal to its index");
    }
    if (c.entry.ypos == c.map.YSize - 1) {
        c.errors.Add(ChildPointer(c.pointer, "ypos"), "a trap cannot be in the bottom row");
    }
}

// A radar's square reaches no further than the board; a negative reach is no square. A radius
// left out is 0, a radar that sees only the hero standing on it.
void Radar(const EntryCheck& c) {
    const std::string radiusPointer = ChildPointer(c.pointer, "RadarRadius");
    const std::int32_t radius = c.entry.RadarRadius;
    if (radius < 0 || radius > MapDescription::kMaxBoardSide) {
        c.errors.Add(radiusPointer, "RadarRadius " + std::to_string(radius) + " is outside 0 to " +
                                        std::to_string(MapDescription::kMaxBoardSide));
    } else if (radius == 0) {
        c.errors.Warn(radiusPointer, "RadarRadius 0: the radar sees only its own cell");
    }
}

void SecretCard(const EntryCheck& c) {
    const ArtifactType artifact = c.entry.artifactType;
    if (artifact == ArtifactType::smallBattery || artifact == ArtifactType::powerBattery ||
        artifact == ArtifactType::QuonNote) {
        c.errors.Warn(ChildPointer(c.pointer, "artifactType"),
                      "a searched secretCard gives nothing for " + EnumLabel(artifact));
    }
}

}  // namespace quon::kind_checks
