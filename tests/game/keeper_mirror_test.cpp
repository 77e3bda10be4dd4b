// The keeper a mission leaves is the same whether its moves went through the view or straight to
// the rules with the keeper's mirror taken after each: the running haul, the pages read and the
// records viewer's news.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "mission/keeper_mirror.hpp"
#include "mission/mission_start.hpp"
#include "progress/keeper_dump.hpp"
#include "rules/mission_rules.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

using Json = nlohmann::ordered_json;

// What the mirror writes into the keeper.
Json Mirrored(const QuonLevelMapper& keeper) {
    Json parts = Json::array();
    for (const NinjaDevice& part : keeper.devicesCollectedThisMap) parts.push_back({part.Name, part.tier});
    Json keys = Json::array();
    for (const MapKey& key : keeper.mapCollectedMapKeys) keys.push_back({key.campaign, key.map, key.isCampaignKey});
    return {{"running", DumpKeeper(keeper)["running"]},
            {"parts", parts},
            {"keys", keys},
            {"deviceHelp", keeper.DeviceHelpID},
            {"droidHelp", keeper.DroidHelpID},
            {"notes", keeper.TovinNotesID},
            {"scenarioNote", keeper.ScenarioNote},
            {"coverage", keeper.NotesCoverage},
            {"inbox", static_cast<int>(keeper.InboxTarget)}};
}

class KeeperMirrorTest : public TurnTest {};

TEST_F(KeeperMirrorTest, TheViewAndTheRulesLeaveTheKeeperAlike) {
    struct Case {
        const char* name;
        bool helpRead;
        ArtifactType artifact;
        const char* moves;
        InboxTarget inbox;
    };
    const Case cases[] = {
        {"a device's first part lights the gadgets", false, ArtifactType::QuonScheme, "right ok", InboxTarget::gadgets},
        {"and a rewind leaves them lit", false, ArtifactType::QuonScheme, "right ok rewind", InboxTarget::gadgets},
        {"a part whose help was read", true, ArtifactType::QuonScheme, "right", InboxTarget::none},
        {"a key card", false, ArtifactType::QuonMapKey, "right", InboxTarget::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NinjaDevice& device = *game->content().Devices().Find("Alarm Degrader");
        ASSERT_NE(device.deviceHelp, nullptr);
        game->keeper().DeviceHelpID.clear();
        if (c.helpRead) game->keeper().DeviceHelpID.push_back(device.deviceHelp->ID);
        game->keeper().InboxTarget = InboxTarget::none;
        DroidDescription card = Entry(DroidType::card, 1, 1, 1);
        card.artifactType = c.artifact;
        card.lootAmount = 1;
        card.ninjaDevice = device;
        card.QuonSchemeTier = 1;
        card.mapKey = MapKey{false, 1, 3};
        MapDescription map = Board(5, 3, 0, 1);
        map.droids = {card};
        Start(map);

        // The rules' own keeper starts from the same progress, as a rules-only run would.
        QuonLevelMapper rules;
        rules.UseCatalogues(game->content(), game->campaigns());
        static_cast<SavedProgress&>(rules) = game->keeper();
        MissionState state = NewMissionFromKeeper(map, {}, rules, 11);
        MirrorMission(state, rules);

        Input(c.moves);
        std::string error;
        PlayMovesRulesOnly(state, *ParseMoveTokens(c.moves, error),
                           [&](const MoveToken&) { MirrorMission(state, rules); });
        EXPECT_EQ(Mirrored(game->keeper()).dump(1), Mirrored(rules).dump(1));
        EXPECT_EQ(rules.InboxTarget, c.inbox);
    }
}

}  // namespace
}  // namespace quon::test
