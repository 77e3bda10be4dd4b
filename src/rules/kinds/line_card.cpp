// The sensor line: fires once when the hero enters its row (help and story sensors) or its
// cell (the exit sensor).

#include <nlohmann/json.hpp>

#include "rules/kinds/kinds.hpp"
#include "rules/mission_rules.hpp"

namespace quon::kinds {

namespace {

using Kind = TurnEvent::Kind;

// Each map tells the next story note once per player. Once the story has run out the sensor
// stays armed and says nothing.
void TellStory(EntityTurn& turn) {
    MissionState& state = turn.state;
    const std::vector<NoteRef>& story = state.setup->storyNotes;
    if (state.storyTold || state.scenarioNote < 0 || static_cast<std::size_t>(state.scenarioNote) >= story.size()) {
        return;
    }
    const NoteRef& note = story[static_cast<std::size_t>(state.scenarioNote)];
    if (note == nullptr) {
        return;
    }
    turn.Emit(Kind::noteWanted, note->ID);
    turn.self.values.shown = true;
    ++state.scenarioNote;
    state.storyTold = true;
}

bool Collide(EntityTurn& turn, std::int32_t x, std::int32_t y, bool) {
    DroidValues& v = turn.self.values;
    if (v.shown) {
        return false;
    }
    switch (turn.spec().artifactType) {
        case ArtifactType::DroidHelp:
            if (y == v.YPos) {
                turn.Emit(Kind::droidHelpWanted);
                v.shown = true;
            }
            break;
        case ArtifactType::ScenarioTrigger:
            if (y == v.YPos) {
                TellStory(turn);
            }
            break;
        case ArtifactType::ExitTrigger:
            if (x == v.XPos && y == v.YPos) {
                v.shown = true;
                turn.Emit(Kind::switchedOff);
                rules::UnlockMapExit(turn.state, turn.events);
            }
            break;
        default: break;
    }
    return false;
}

// An exit sensor armed again by a rewind shuts the exit it opened.
void Refresh(EntityTurn& turn, bool) {
    if (turn.spec().artifactType == ArtifactType::ExitTrigger && !turn.self.values.shown && turn.state.exitOpen) {
        turn.state.exitOpen = false;
        turn.Emit(Kind::exitClosed);
    }
}

void Dump(const MissionState&, const EntityState& entity, nlohmann::ordered_json& out) {
    out["shown"] = entity.values.shown;
}

}  // namespace

KindRules LineCard() {
    KindRules rules;
    rules.NinjaEnemyCollide = Collide;
    rules.RefreshAfterRewind = Refresh;
    rules.DumpFields = Dump;
    return rules;
}

}  // namespace quon::kinds
