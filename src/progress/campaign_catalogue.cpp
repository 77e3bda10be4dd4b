/*
 * Builds the new-game campaign data from a JSON document, resolving the names in its level lists
 * to maps of the loaded content. The helpers report a fault to the error sink and carry on with
 * what they could read, so one pass can collect many faults. A catalogue from
 * ParseCampaignCatalogue may therefore be incomplete, and only the state of the sink tells.
 * LoadCampaignCatalogue makes that check and hands out a catalogue only when nothing was reported.
 */
#include "progress/campaign_catalogue.hpp"

#include <algorithm>
#include <string>

#include "progress/saved_progress.hpp"

namespace quon {

namespace {

// Every element read with ReadJsonValue; a value that is not an array is reported.
template <class T>
std::vector<T> ReadArray(ObjectReader& reader, std::string_view key) {
    std::vector<T> out;
    const Json* value = reader.Child(key);
    const std::string pointer = reader.PointerOf(key);
    if (value == nullptr) {
        // When the document is no object at all, a message for each absent key would only hide the
        // real fault.
        if (reader.IsObject()) reader.Errors().Add(reader.Pointer(), "missing key \"" + std::string(key) + "\"");
        return out;
    }
    if (!value->is_array()) {
        reader.Errors().Add(pointer, "expected an array, got " + DescribeJsonType(*value));
        return out;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        T item{};
        // A failed element is left out and those after it move up: if the second of three fails,
        // the third ends at index 1. The reported pointer still uses the position in the document.
        if (ReadJsonValue((*value)[i], ChildPointer(pointer, i), reader.Errors(), item)) {
            out.push_back(item);
        }
    }
    return out;
}

std::vector<bool> ReadFlags(ObjectReader& reader, std::string_view key) {
    std::vector<bool> flags;
    for (bool flag : ReadArray<bool>(reader, key)) flags.push_back(flag);
    // Asks for the key again so that an absent one, already reported by ReadArray, does not also
    // count as too short.
    if (reader.Child(key) != nullptr && flags.size() < SavedProgress::kMinCampaignEntries) {
        reader.Errors().Add(reader.PointerOf(key),
                            "needs at least " + std::to_string(SavedProgress::kMinCampaignEntries) +
                                " entries (one per campaign number and one past the last)");
    }
    return flags;
}

std::vector<SavedMap> ReadLevelList(ObjectReader& reader, std::string_view key,
                                    std::int32_t campaign, const Content& content) {
    std::vector<SavedMap> maps;
    const std::string pointer = reader.PointerOf(key);
    const std::vector<std::string> names = ReadArray<std::string>(reader, key);
    // Too long a list is reported once, and its names are still checked one by one below.
    if (names.size() > static_cast<std::size_t>(SavedProgress::kLevelListMaps)) {
        reader.Errors().Add(pointer, "a level list holds at most " +
                                         std::to_string(SavedProgress::kLevelListMaps) + " maps");
    }
    // The position is part of the rule: the third name of episode 1 must be the map with episode 1
    // and index 2. A rejected name is skipped, so `maps` can be shorter than the list, but then an
    // error has been recorded.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string at = ChildPointer(pointer, i);
        const MapDescription* map = content.FindMap(names[i]);
        if (map == nullptr) {
            reader.Errors().Add(at, "no map named \"" + names[i] + "\"");
            continue;
        }
        // The level list keys the map's statistics by campaign and position; the mission end
        // by the map's own episode and index; they must agree.
        if (map->episode != campaign || map->index != static_cast<std::int32_t>(i)) {
            reader.Errors().Add(at, "map \"" + names[i] + "\" is episode " + std::to_string(map->episode) +
                                        " index " + std::to_string(map->index) + ", expected episode " +
                                        std::to_string(campaign) + " index " + std::to_string(i));
            continue;
        }
        maps.push_back(SavedMap{*map});
    }
    return maps;
}

}  // namespace

CampaignCatalogue ParseCampaignCatalogue(const Json& document, const Content& content,
                                         ErrorSink& errors) {
    CampaignCatalogue catalogue;
    ObjectReader reader(document, "", errors);
    catalogue.accessCardLimits = ReadArray<std::int32_t>(reader, "accessCardLimits");
    if (reader.Child("accessCardLimits") != nullptr) {
        if (catalogue.accessCardLimits.size() != SavedProgress::kAccessCardLimitCount) {
            errors.Add(reader.PointerOf("accessCardLimits"),
                       "needs exactly " + std::to_string(SavedProgress::kAccessCardLimitCount) + " entries");
        }
        // Independent of the length test, so a list can be reported for both faults.
        if (std::ranges::any_of(catalogue.accessCardLimits, [](std::int32_t n) { return n < 0; })) {
            errors.Add(reader.PointerOf("accessCardLimits"), "a card count cannot be negative");
        }
    }
    catalogue.campaignsOpen = ReadFlags(reader, "campaignsOpen");
    // Counts the true entries wherever they stand: false, true, false passes, while two true
    // entries or none are reported.
    if (reader.Child("campaignsOpen") != nullptr && std::ranges::count(catalogue.campaignsOpen, true) != 1) {
        // The count of open campaigns is the number of the furthest one reached.
        errors.Add(reader.PointerOf("campaignsOpen"), "a new game has exactly one open campaign");
    }
    catalogue.campaignsUnlocked = ReadFlags(reader, "campaignsUnlocked");
    catalogue.episode1Maps = ReadLevelList(reader, "episode1Maps", 1, content);
    catalogue.episode2Maps = ReadLevelList(reader, "episode2Maps", 2, content);
    // Comes after all the keys of the catalogue have been asked for.
    reader.RejectUnknownKeys();
    return catalogue;
}

std::optional<CampaignCatalogue> LoadCampaignCatalogue(const std::filesystem::path& contentDir,
                                                       const Content& content,
                                                       ContentErrors& errors) {
    const std::filesystem::path file = contentDir / kCampaignsFile;
    ErrorSink sink(file.generic_string(), errors);
    std::optional<Json> document = ParseJsonFile(file, sink);
    if (!document) return std::nullopt;
    CampaignCatalogue catalogue = ParseCampaignCatalogue(*document, content, sink);
    // Any reported fault discards the whole catalogue, so the caller does not receive lists with
    // entries silently dropped.
    if (sink.Count() > 0) return std::nullopt;
    return catalogue;
}

}  // namespace quon
