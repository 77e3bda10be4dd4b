/*
 * Writes a map description as JSON text in a fixed field order, with one entity to a line. Keys
 * and values are quoted and escaped by Json, while the braces, commas and indents are put together
 * here. Many fields are left out when they equal those of a freshly made description, so the text
 * gives the same map back only to a reader that starts from the same defaults.
 */
#include "editor/map_writer.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "content/enum_names.hpp"
#include "content/json_reader.hpp"

namespace quon {

namespace {

using Fields = std::vector<std::pair<std::string, Json>>;

// {"a": 1, "b": 2} on one line, as the shipped files write an entry.
std::string Inline(const Fields& fields) {
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += (i == 0 ? "" : ", ") + Json(fields[i].first).dump() + ": " + fields[i].second.dump();
    }
    return out + "}";
}

// Both values share one type, so the comparison is made on the field's own type before anything
// becomes JSON.
template <class T>
void Put(Fields& out, const char* key, const T& value, const T& fallback) {
    if (value != fallback) out.emplace_back(key, Json(value));
}

template <class E>
void PutEnum(Fields& out, const char* key, E value, E fallback) {
    if (value != fallback) out.emplace_back(key, Json(EnumLabel(value)));
}

std::string EntryLine(const DroidDescription& d) {
    const DroidDescription defaults;
    // The cell, the index and the kind are written even when they equal the defaults; the other
    // fields of an entry appear only when set to something else.
    Fields f{{"xpos", d.xpos}, {"ypos", d.ypos}};
    Put(f, "lookR", d.lookR, defaults.lookR);
    f.emplace_back("index", d.index);
    f.emplace_back("droidType", EnumLabel(d.droidType));
    PutEnum(f, "artifactType", d.artifactType, defaults.artifactType);
    Put(f, "QuonSchemeTier", d.QuonSchemeTier, defaults.QuonSchemeTier);
    Put(f, "active", d.active, defaults.active);
    Put(f, "alarmSupressFactor", d.alarmSupressFactor, defaults.alarmSupressFactor);
    Put(f, "lookD", d.lookD, defaults.lookD);
    Put(f, "lootAmount", d.lootAmount, defaults.lootAmount);
    // Only the name goes out, so the other fields of the entity's copy of the device are not kept
    // in the text. The note below is likewise reduced to its ID.
    if (!d.ninjaDevice.Name.empty()) f.emplace_back("ninjaDevice", d.ninjaDevice.Name);
    std::string line = Inline(f);
    // Fields that follow the key object are collected apart, since that object is added as
    // finished text between the two groups.
    Fields rest;
    PutEnum(rest, "secretType", d.secretType, defaults.secretType);
    if (d.note) rest.emplace_back("note", d.note->ID);
    Put(rest, "isBlockFull", d.isBlockFull, defaults.isBlockFull);
    PutEnum(rest, "_BlockType", d._BlockType, defaults._BlockType);
    Put(rest, "droidHelpImage", d.droidHelpImage, defaults.droidHelpImage);
    Put(rest, "RadarRadius", d.RadarRadius, defaults.RadarRadius);
    // The key object is written in place, between the device and the secret look, as it is read.
    line.pop_back();
    if (d.mapKey) {
        // A key that is present is written with all three of its fields, defaults included. The
        // leading comma is right because the line already holds at least the cell.
        line += ", \"mapKey\": " + Inline({{"isCampaignKey", d.mapKey->isCampaignKey},
                                          {"campaign", d.mapKey->campaign},
                                          {"map", d.mapKey->map}});
    }
    for (const auto& [key, value] : rest) line += ", " + Json(key).dump() + ": " + value.dump();
    return line + "}";
}

// A list of lines, an item a line.
std::string Block(const std::vector<std::string>& lines) {
    // JSON allows no comma after the last item, so the final line gets none. Callers skip empty
    // lists, which would otherwise print as a bracket pair over two lines.
    std::string out = "[\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += "    " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    }
    return out + "  ]";
}

}  // namespace

std::string WriteMapJson(const MapDescription& m) {
    const MapDescription defaults;
    // The second string is finished JSON and must not be dumped again, or a list would come out as
    // one quoted string. The order of insertion is the order in the file.
    std::vector<std::pair<std::string, std::string>> top;  // key, value as written
    auto put = [&top](const char* key, const Json& value) { top.emplace_back(key, value.dump()); };
    auto maybe = [&put](const char* key, const auto& value, const auto& fallback) {
        if (value != fallback) put(key, Json(value));
    };
    put("name", m.name);
    maybe("title", m.title, defaults.title);
    maybe("complexity", m.complexity, defaults.complexity);
    maybe("description", m.description, defaults.description);
    maybe("isTutorial", m.isTutorial, defaults.isTutorial);
    maybe("showResources", m.showResources, defaults.showResources);
    maybe("showAlarms", m.showAlarms, defaults.showAlarms);
    maybe("isMain", m.isMain, defaults.isMain);
    maybe("episode", m.episode, defaults.episode);
    maybe("index", m.index, defaults.index);
    put("XSize", m.XSize);
    put("YSize", m.YSize);
    put("heroXPos", m.heroXPos);
    put("heroYPos", m.heroYPos);
    put("ExitX", m.ExitX);
    put("ExitY", m.ExitY);
    maybe("heroLookR", m.heroLookR, defaults.heroLookR);
    maybe("cardsToUnlock", m.cardsToUnlock, defaults.cardsToUnlock);
    for (std::size_t l = 0; l < MapDescription::kEntityListCount; ++l) {
        const auto& list = m.*kEntityLists[l];
        // An empty list is left out altogether, key included.
        if (list.empty()) continue;
        std::vector<std::string> lines;
        for (const DroidDescription& d : list) lines.push_back(EntryLine(d));
        top.emplace_back(std::string(kEntityListNames[l]), Block(lines));
    }
    if (!m.keyTileConnections.empty()) {
        std::vector<std::string> lines;
        for (const KeyTileConnection& c : m.keyTileConnections) {
            lines.push_back(Inline({{"key", c.key}, {"tile", c.tile}}));
        }
        top.emplace_back("keyTileConnections", Block(lines));
    }
    if (!m.tileReplaces.empty()) {
        std::string pieces = "[";
        for (std::size_t i = 0; i < m.tileReplaces.size(); ++i) {
            const auto& v = m.tileReplaces[i];
            pieces += (i == 0 ? "[" : ", [");
            for (std::size_t k = 0; k < 4; ++k) {
                // The pieces are held as floats but written as whole numbers: 3.0 becomes "3",
                // where std::to_string on the float would give "3.000000". A fraction would be cut
                // off.
                pieces += (k == 0 ? "" : ", ") + std::to_string(static_cast<std::int64_t>(v[k]));
            }
            pieces += "]";
        }
        top.emplace_back("tileReplaces", pieces + "]");
    }
    // The floor is written even when it is the default, so the object has a last entry whichever
    // lists were skipped.
    put("_tileType", EnumLabel(m._tileType));
    std::string out = "{\n";
    for (std::size_t i = 0; i < top.size(); ++i) {
        out += "  " + Json(top[i].first).dump() + ": " + top[i].second + (i + 1 < top.size() ? ",\n" : "\n");
    }
    return out + "}\n";
}

}  // namespace quon
