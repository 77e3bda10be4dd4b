// Every entity kind the mission builds and every device has a picture of its own wherever the
// game shows it: on the board, in the factory, the inventory, the skill bar, the hub's walls and
// the help pages. A new kind or device without its sprite fails here, not on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "content/content.hpp"
#include "content/enum_names.hpp"
#include "content/kind_entries.hpp"
#include "entities/board_looks.hpp"
#include "entities/entity_templates.hpp"
#include "shipped_content.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

bool IsSprite(std::string_view name) {
    return !name.empty() && fs::is_regular_file(test::RepoContent() / "sprites" / (std::string(name) + ".svg"));
}

// The kinds whose look is chosen at start: every look they can take.
std::vector<std::string_view> ChosenLooks(DroidType type) {
    std::vector<std::string_view> looks;
    if (type == DroidType::card) {
        for (const auto& [look, name] : EnumTraits<CardType>::entries) {
            if (look != CardType::none) looks.push_back(looks::ContainerSprite(look));
        }
    } else if (type == DroidType::secretCard) {
        for (const auto& [secret, name] : EnumTraits<SecretType>::entries) {
            if (!looks::SecretWallSprite(secret).empty()) looks.push_back(looks::SecretWallSprite(secret));
        }
    } else if (type == DroidType::blocked) {
        for (const auto& [colour, name] : EnumTraits<blockType>::entries) {
            looks.push_back(looks::BarrierSprite(colour, false));
            looks.push_back(looks::BarrierSprite(colour, true));
        }
    }
    return looks;
}

// Kinds the hero is never warned of one by one: a page the records terminal always lists tells
// of them.
const std::map<DroidType, std::int32_t> kGeneralPage{
    {DroidType::trap, 353}, {DroidType::blocked, 354}, {DroidType::card, 355},
    {DroidType::secretCard, 356}, {DroidType::linecard, 357}};

TEST(SpriteCoverageTest, EveryKindTheMissionBuildsHasItsPictureOnTheBoardAndOnItsHelpPage) {
    std::map<std::string_view, std::string_view> owner;  // board sprite -> the kind drawn with it
    for (const KindEntry& row : kKindEntries) {
        if (row.prefab == nullptr) continue;
        SCOPED_TRACE(std::string(row.name));
        const KindView* view = FindKindView(row.type);
        ASSERT_NE(view, nullptr) << "the mission builds it but has no view of it";
        std::vector<std::string_view> looks = view->sprite.empty() ? ChosenLooks(row.type)
                                                                   : std::vector<std::string_view>{view->sprite};
        ASSERT_FALSE(looks.empty()) << "no picture on the board";
        for (std::string_view look : looks) {
            EXPECT_TRUE(IsSprite(look)) << "no sprite \"" << look << "\"";
            const auto [at, fresh] = owner.emplace(look, row.name);
            EXPECT_TRUE(fresh || at->second == row.name) << "\"" << look << "\" is also " << at->second << "'s";
        }
        const NoteCatalogue& notes = test::ShippedContent().Notes();
        NoteRef page = notes.DroidHelpFor(row.type);
        if (!page && kGeneralPage.contains(row.type)) page = notes.Find(kGeneralPage.at(row.type));
        ASSERT_TRUE(page) << "no help page tells of it";
        EXPECT_TRUE(IsSprite(page->img)) << "help page " << page->ID << " shows no sprite (\"" << page->img << "\")";
    }
}

TEST(SpriteCoverageTest, EveryDeviceHasItsPictureInEveryPlaceItIsShown) {
    const auto& devices = test::ShippedContent().Devices().devices;
    ASSERT_EQ(devices.size(), 11u);
    std::map<std::string, std::string> owner;  // factory picture -> device
    for (const NinjaDevice& device : devices) {
        SCOPED_TRACE(device.Name);
        const std::pair<const char*, const std::string*> places[] = {
            {"sprite", &device.sprite},           {"inFactory", &device.inFactory},
            {"inFactoryInactive", &device.inFactoryInactive}, {"inInventory", &device.inInventory},
            {"inInventoryEquipped", &device.inInventoryEquipped}, {"onWall", &device.onWall},
            {"onWallFound", &device.onWallFound}};
        for (const auto& [place, sprite] : places) {
            EXPECT_TRUE(IsSprite(*sprite)) << place << ": no sprite \"" << *sprite << "\"";
        }
        const auto [at, fresh] = owner.emplace(device.inFactory, device.Name);
        EXPECT_TRUE(fresh) << "\"" << device.inFactory << "\" is also " << at->second << "'s";
        ASSERT_TRUE(device.deviceHelp) << "no help page";
        EXPECT_TRUE(IsSprite(device.deviceHelp->img)) << "help page " << device.deviceHelp->ID << " shows no sprite";
    }
}

}  // namespace
}  // namespace quon
