#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "content/content.hpp"
#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/map_description.hpp"

namespace quon {

// The authored campaign values the keeper starts with.
struct CampaignCatalogue {
    std::vector<std::int32_t> accessCardLimits;  // key cards per campaign number (10 entries)
    std::vector<bool> campaignsOpen;             // by campaign number; exactly one true
    std::vector<bool> campaignsUnlocked;         // by campaign number
    std::vector<SavedMap> episode1Maps;          // level lists, at most 10 maps each
    std::vector<SavedMap> episode2Maps;

    // The key cards that open the way on from a campaign; none outside the authored ones.
    std::int32_t CardsNeeded(std::int32_t campaign) const {
        return campaign >= 0 && static_cast<std::size_t>(campaign) < accessCardLimits.size()
                   ? accessCardLimits[static_cast<std::size_t>(campaign)]
                   : 0;
    }
};

// campaigns.json in the content directory:
//   {"accessCardLimits": [10 ints >= 0], "campaignsOpen": [>= 9 booleans, exactly one true],
//    "campaignsUnlocked": [>= 9 booleans], "episode1Maps": [map names], "episode2Maps": [...]}
// Entry i of a level list must be a map of that campaign whose index is i.
inline constexpr std::string_view kCampaignsFile = "campaigns.json";

CampaignCatalogue ParseCampaignCatalogue(const Json& document, const Content& content,
                                         ErrorSink& errors);
// Reads `contentDir`/campaigns.json; none when it has errors (reported into `errors`).
std::optional<CampaignCatalogue> LoadCampaignCatalogue(const std::filesystem::path& contentDir,
                                                       const Content& content,
                                                       ContentErrors& errors);

}  // namespace quon
