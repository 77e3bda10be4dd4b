/*
 * Runs ProveMap on small boards built with MapEditor and checks the verdict and its text. Each
 * test starts from the same corridor and changes one thing: a card off the path, a wall across it,
 * or a search cancelled beforehand.
 */
#include <gtest/gtest.h>

#include <stop_token>

#include "../content/shipped_content.hpp"
#include "editor/live_proof.hpp"
#include "editor/map_editor.hpp"

namespace quon {
namespace {

// A corridor: the hero at its left end, the exit at its right, opened by a sensor in the middle.
MapEditor Corridor() {
    const Content& content = test::ShippedContent();
    // A new board has the hero at the left and the exit at the right, here at x 0 and x 3, which
    // gives the par of 3 turns.
    MapEditor editor(content.Devices(), content.Notes(), MapEditor::NewMap(4, 1));
    std::int32_t sensor = 0;
    // The sensor's index comes back through the last argument and is needed to set its property.
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_FALSE(editor.Place(DroidType::linecard, 1, 0, &sensor));
    EXPECT_FALSE(editor.SetProperty(sensor, EntityProperty::artifactType, std::string("ExitTrigger")));
    return editor;
}

TEST(LiveProof, TellsThePar) {
    MapEditor editor = Corridor();
    const LiveProof proof = ProveMap(editor.Map(), {}, {});
    ASSERT_EQ(proof.status, LiveProof::Status::par) << proof.Text();
    EXPECT_EQ(proof.Text(), "par 3 turns; complete run 3 turns, 0 alarms");
}

TEST(LiveProof, TellsTheCompleteRunWhenItTakesLonger) {
    MapEditor editor = Corridor();
    // The second row gives room for a card off the direct way, so fetching it costs extra turns.
    ASSERT_FALSE(editor.Resize(4, 2));
    std::int32_t card = 0;
    ASSERT_FALSE(editor.Place(DroidType::card, 0, 1, &card));
    ASSERT_FALSE(editor.SetProperty(card, EntityProperty::artifactType, std::string("QuonMetall")));
    ASSERT_FALSE(editor.SetProperty(card, EntityProperty::lootAmount, 1));
    const LiveProof proof = ProveMap(editor.Map(), {}, {});
    ASSERT_EQ(proof.status, LiveProof::Status::par) << proof.Text();
    ASSERT_TRUE(proof.complete);
    EXPECT_GT(proof.complete->turns, proof.parTurns) << proof.Text();
}

TEST(LiveProof, TellsNoWayOut) {
    MapEditor editor = Corridor();
    std::int32_t wall = 0;
    ASSERT_FALSE(editor.Place(DroidType::blocked, 2, 0, &wall));
    // Fills the only row between hero and exit, so there is no way round.
    ASSERT_FALSE(editor.SetProperty(wall, EntityProperty::blockFull, true));
    EXPECT_EQ(ProveMap(editor.Map(), {}, {}).Text(), "no way out");
}

TEST(LiveProof, IsStillSearchingWhenCancelled) {
    std::stop_source next;
    // Stopped before the search begins, so the outcome does not depend on how fast it runs.
    next.request_stop();
    EXPECT_EQ(ProveMap(Corridor().Map(), {}, {}, next.get_token()).Text(), "still searching");
}

}  // namespace
}  // namespace quon
