// One accepted action: what it asks for, the hero's step, every entity's answer in table
// order, the steal step, the history and the rewind.

#include "rules/mission_rules.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "rules/entity_kind.hpp"
#include "rules/skill_table.hpp"
#include "rules/skills/skills.hpp"

namespace quon {

namespace {

using Kind = TurnEvent::Kind;

constexpr std::string_view kRewindMessage = "Reset one turn";
constexpr std::string_view kAllResourcesMessage = "All resources collected";
constexpr std::string_view kConnectedMessage = "Drone Connected";
constexpr std::int32_t kHackFreezeTurns = 2;

// StartAttempt has already put default NinjaValues in place and skips this call for a tutorial,
// which therefore keeps the default power limit instead of the setup's.
void InitDevices(MissionState& state) {
    // A new attempt starts with no skill effects and full suit energy.
    NinjaValues& nv = state.ninjaValues;
    nv.invisible = false;
    nv.invisibleLimit = 0;
    nv.diagonalStepActive = false;
    nv.diagonalStepLimit = 0;
    nv.powerToUseLimit = state.setup->initialPowerToUse;
    nv.powerToUse = state.setup->initialPowerToUse;
    nv.shotsSurvive = 0;
    nv.reflectShotBack = false;
}

// The board of a new attempt, as LoadMap1 builds it.
void StartAttempt(MissionState& state, TurnEvents& events) {
    const MissionSetup& setup = *state.setup;
    const MapDescription& md = setup.map;
    state.xLen = md.XSize;
    state.yLen = md.YSize;
    state.ninjaValues = NinjaValues{};
    state.stepStorage = NinjaValuesStorage{};
    state.rewindsLimit = setup.rewindsPerAttempt;
    state.failed = false;
    state.exitOpen = false;
    state.leaveDialog = false;
    state.left = false;
    state.outcome = MissionOutcome::none;
    state.target_mode = SkillType::none;
    state.noSecrets.clear();
    state.skill_skip_step = true;
    state.deferredKills.clear();
    state.schemeParts.clear();
    state.mapKeys.clear();
    if (!md.isTutorial) {
        InitDevices(state);
    }

    state.heroX = md.heroXPos;
    state.heroY = md.heroYPos;
    state.heroLookRight = true;
    NinjaValues& nv = state.ninjaValues;
    // The first snapshot is the start of the attempt: a rewind to it puts the hero back here.
    nv.currentX = nv.oldX = md.heroXPos;
    nv.currentY = nv.oldY = md.heroYPos;
    nv.alarms = 0;
    nv.powerToUse = nv.powerToUseLimit;

    state.entities.clear();
    state.entities.reserve(setup.entities.size());
    for (const EntitySpec& spec : setup.entities) {
        EntityState& e = state.entities.emplace_back();
        e.index = spec.index;
        e.type = spec.type;
        e.traits = FindKind(spec.type);
        e.values.XPos = spec.x;
        e.values.YPos = spec.y;
        e.values.lookRight = spec.lookRight;
        e.stepStorage.Add(e.values, -1);
    }
    // The equipped devices' passive and mission-start skills act once the board stands,
    // before its first snapshot: a rewind to the start keeps what they gave.
    rules::RunStartSkills(state, events);
    state.stepStorage.Add(nv, 0);
}

// These actions end in StoreTurn and so add a record to the history. The list differs from the one
// in CountDownInvisibility: freeze and teleport spend invisibility without storing a turn, and
// target stores a turn without spending any.
bool TookTurn(NinjaAction action) {
    return action == NinjaAction::step || action == NinjaAction::skip || action == NinjaAction::target ||
           action == NinjaAction::massFreeze;
}

// Rows count downward, so a negative dy is up: (-1, 1) gives leftDown. The offset must not be (0,
// 0), which would come out as down.
MoveDir StepToward(std::int32_t dx, std::int32_t dy) {
    if (dx != 0 && dy != 0) {
        return dx > 0 ? (dy < 0 ? MoveDir::rightUp : MoveDir::rightDown)
                      : (dy < 0 ? MoveDir::leftUp : MoveDir::leftDown);
    }
    return dx < 0 ? MoveDir::left : dx > 0 ? MoveDir::right : dy < 0 ? MoveDir::up : MoveDir::down;
}

// What a tap on a cell that is no step means: the view scrolls when it is another cell.
NinjaAction TapFallback(const MissionState& state, std::int32_t tx, std::int32_t ty) {
    return tx != state.heroX || ty != state.heroY ? NinjaAction::scrolling : NinjaAction::none;
}

NinjaAction TapWithoutTarget(MissionState& state, std::int32_t tx, std::int32_t ty, TurnEvents& events) {
    // A tap beyond the board reaches no cell: not even the facing turns toward it.
    if (!rules::OnBoard(state, tx, ty)) {
        return NinjaAction::none;
    }
    if (rules::DoorBlocks(state, tx, ty)) {
        return TapFallback(state, tx, ty);
    }
    const std::int32_t dx = tx - state.heroX;
    const std::int32_t dy = ty - state.heroY;
    if (std::abs(dx) + std::abs(dy) == 1) {
        rules::Move(state, StepToward(dx, dy), events);
        return NinjaAction::step;
    }
    NinjaValues& nv = state.ninjaValues;
    if (nv.diagonalStepActive && std::abs(dx) == 1 && std::abs(dy) == 1) {
        --nv.diagonalStepLimit;
        if (nv.diagonalStepLimit <= 0) {
            nv.diagonalStepLimit = 0;
            nv.diagonalStepActive = false;
        }
        rules::Move(state, StepToward(dx, dy), events);
        return NinjaAction::step;
    }
    return TapFallback(state, tx, ty);
}

// While a skill waits for its target, a tap goes to that skill's own handler and cannot walk the
// hero. A skill without such a handler lets the tap do nothing.
NinjaAction TapTarget(MissionState& state, std::int32_t tx, std::int32_t ty, TurnEvents& events) {
    if (state.target_mode == SkillType::none) {
        return TapWithoutTarget(state, tx, ty, events);
    }
    const auto tap = SkillOf(state.target_mode).handlers.TapTarget;
    return tap != nullptr ? tap(state, tx, ty, events) : NinjaAction::none;
}

// An arrow key: one straight step toward a cell on the board that no closed door holds.
NinjaAction StepKey(MissionState& state, MoveDir dir, TurnEvents& events) {
    std::int32_t tx = state.heroX;
    std::int32_t ty = state.heroY;
    switch (dir) {
        case MoveDir::left: tx = std::max(tx - 1, 0); break;
        case MoveDir::right: tx = std::min(tx + 1, state.xLen - 1); break;
        case MoveDir::up: ty = std::max(ty - 1, 0); break;
        case MoveDir::down: ty = std::min(ty + 1, state.yLen - 1); break;
        default: return NinjaAction::none;
    }
    // A key pressed against the board's edge was clamped to the hero's own cell above, so it is
    // refused here and costs no turn. A waiting skill target blocks the arrow keys as well.
    if (rules::DoorBlocks(state, tx, ty) || state.target_mode != SkillType::none ||
        (tx == state.heroX && ty == state.heroY)) {
        return NinjaAction::none;
    }
    rules::Move(state, dir, events);
    return NinjaAction::step;
}

NinjaAction ReadCommand(MissionState& state, const MissionCommand& command, TurnEvents& events) {
    switch (command.kind) {
        case MissionCommand::Kind::none: return NinjaAction::none;
        case MissionCommand::Kind::step: return StepKey(state, command.dir, events);
        case MissionCommand::Kind::tap: return TapTarget(state, command.x, command.y, events);
        case MissionCommand::Kind::skip: return NinjaAction::skip;
        case MissionCommand::Kind::rewind: return NinjaAction::rewind;
        case MissionCommand::Kind::leave: return NinjaAction::exitDialog;
        case MissionCommand::Kind::yes:
        case MissionCommand::Kind::no: return NinjaAction::none;  // answered before a turn
        case MissionCommand::Kind::restart: return NinjaAction::none;  // taken before a turn
        case MissionCommand::Kind::skill: return rules::RunButtonSkill(state, command.x, events);
    }
    return NinjaAction::none;
}

// Apply calls this before the droids answer. With invisibleLimit at 3, the hero stays hidden
// through two more steps, and the third clears the flag before the droids look, so they see him in
// that same turn.
void CountDownInvisibility(MissionState& state, NinjaAction action) {
    NinjaValues& nv = state.ninjaValues;
    const bool spends = action == NinjaAction::step || action == NinjaAction::skip ||
                        action == NinjaAction::freeze || action == NinjaAction::teleport ||
                        action == NinjaAction::massFreeze;
    if (nv.invisibleLimit <= 0 || !spends) {
        return;
    }
    --nv.invisibleLimit;
    if (nv.invisibleLimit <= 0) {
        nv.invisibleLimit = 0;
        nv.invisible = false;
    }
}

// Marks the attempt as lost but leaves the board as it stands. While failed is set, Apply ignores
// commands, and StartAttempt, reached through Rebuild, clears it.
void Fail(MissionState& state, std::string_view text, FailureKind where, std::int32_t x, std::int32_t y,
          std::int32_t oldX, std::int32_t oldY, TurnEvents& events) {
    state.killMessages.emplace_back(text);
    ++state.attempt;
    state.failed = true;
    events.push_back({.kind = Kind::failed, .x = x, .y = y, .fromX = oldX, .fromY = oldY,
                      .value = static_cast<std::int32_t>(where), .text = text});
}

// Turn resolution of one active entity; false when it ended the turn: the attempt failed, or
// the mission was left (a suit taken), which the rest of the turn no longer changes.
bool ResolveEntity(MissionState& state, EntityState& entity, std::int32_t x, std::int32_t y, std::int32_t oldX,
                   std::int32_t oldY, TurnEvents& events) {
    const KindRules& kind = KindOf(entity).rules;
    NinjaValues& nv = state.ninjaValues;
    EntityTurn turn{state, entity, events};
    if (entity.values.aimActive) {
        turn.Emit(Kind::aimStopped);
    }
    if (kind.Move != nullptr) {
        kind.Move(turn, x, y);
    }
    if (kind.HeroDetected != nullptr && kind.HeroDetected(turn, x, y, nv.invisible)) {
        turn.Emit(Kind::alarmMark);
        if (kind.StartAim != nullptr && kind.StartAim(turn, nv.invisible)) {
            entity.values.aimActive = true;
            turn.Emit(Kind::aimStarted);
        }
    }
    if (kind.NinjaEnemyCollide != nullptr && kind.NinjaEnemyCollide(turn, x, y, nv.invisible)) {
        Fail(state, kCollisionMessage, FailureKind::collision, x, y, oldX, oldY, events);
        return false;
    }
    // The way out begins at once and is over before a failure later in this turn could
    // rebuild the board: the mission is left, and nobody else acts.
    if (state.left) {
        return false;
    }
    if (kind.Cross != nullptr && kind.Cross(turn, x, y, oldX, oldY, nv.invisible) && y == oldY &&
        !rules::JumpTargetWaits(state)) {
        Fail(state, kCollisionMessage, FailureKind::crossing, x, y, oldX, oldY, events);
        return false;
    }
    if (kind.KillDetected != nullptr && kind.KillDetected(turn, nv.invisible)) {
        if (nv.shotsSurvive < 1) {
            Fail(state, kShotMessage, FailureKind::shot, x, y, oldX, oldY, events);
            return false;
        }
        --nv.shotsSurvive;
        turn.Emit(Kind::shieldHit, nv.shotsSurvive);
        if (nv.reflectShotBack) {
            // The reflected volley takes the shooter off before the next action.
            state.deferredKills.push_back({entity.index, state.stepStorage.steps + 1});
            turn.Emit(Kind::backFire);
        }
    }
    if (nv.alarms >= nv.alarmLimit) {
        Fail(state, kAlarmsMessage, FailureKind::alarms, x, y, oldX, oldY, events);
        return false;
    }
    return true;
}

// Carries out the kills that volleys have put off. A volley fired while steps is 5 is due at 6, so
// its entry waits as long as steps is 5 and is used up once steps has reached 6.
void ApplyDueKills(MissionState& state, TurnEvents& events) {
    auto& due = state.deferredKills;
    for (auto it = due.begin(); it != due.end();) {
        if (it->dueTurn > state.stepStorage.steps) {
            ++it;
            continue;
        }
        // An entry whose entity cannot be found is dropped without effect.
        if (EntityState* entity = state.Find(it->entity)) {
            EntityTurn turn{state, *entity, events};
            KillSelf(turn);
        }
        // erase returns the entry after the removed one, which is why the loop header does not
        // advance the iterator.
        it = due.erase(it);
    }
}

}  // namespace

// ---------------------------------------------------------------- the mission

MissionState NewMission(std::shared_ptr<const MissionSetup> setup) {
    MissionState state;
    state.random = engine::Random(setup->seed);
    const PlayerRecords& records = setup->records;
    state.droidHelpSeen = records.droidHelpSeen;
    state.deviceHelpSeen = records.deviceHelpSeen;
    state.notesRead = records.notesRead;
    state.scenarioNote = records.scenarioNote;
    state.storyTold = records.storyTold;
    state.setup = std::move(setup);
    TurnEvents shown;  // the view draws a new board from its state
    StartAttempt(state, shown);
    return state;
}

// Starts the next attempt on the same state, which is the way on after a failure. The rebuilt
// event comes last, behind whatever the start skills have told.
TurnEvents Rebuild(MissionState& state) {
    TurnEvents events;
    StartAttempt(state, events);
    events.push_back({.kind = Kind::rebuilt});
    return events;
}

TurnEvents Apply(MissionState& state, const MissionCommand& command) {
    TurnEvents events;
    Apply(state, command, events);
    return events;
}

void Apply(MissionState& state, const MissionCommand& command, TurnEvents& events) {
    if (state.failed || state.left || rules::AnswerLeaveDialog(state, command, events)) {
        return;
    }
    if (command.kind == MissionCommand::Kind::restart) {
        // Counted as a failed attempt; the board waits for its Rebuild as after any failure.
        ++state.attempt;
        state.failed = true;
        return;
    }
    // About two events an entity in a plain turn: room for them up front.
    events.reserve(events.size() + 2 * state.entities.size() + 8);
    ApplyDueKills(state, events);
    NinjaValues& nv = state.ninjaValues;
    nv.oldX = state.heroX;
    nv.oldY = state.heroY;
    const NinjaAction action = ReadCommand(state, command, events);
    CountDownInvisibility(state, action);
    switch (action) {
        case NinjaAction::skip:
            events.push_back({.kind = Kind::skipped});
            [[fallthrough]];
        case NinjaAction::step:
            nv.currentX = state.heroX;
            nv.currentY = state.heroY;
            rules::UpdateDroids(state, nv.currentX, nv.currentY, nv.oldX, nv.oldY, events);
            break;
        case NinjaAction::target:
            if (const auto resolve = SkillOf(state.target_mode).handlers.ResolveTarget) {
                resolve(state, events);
            }
            break;
        case NinjaAction::rewind: rules::RewindOneTurn(state, events); break;
        case NinjaAction::exitDialog: rules::RaiseExitDialog(state, events); break;
        default: break;
    }
    skills::TeleportCountdown(state);
    if (TookTurn(action)) {
        rules::StoreTurn(state);
    }
    rules::ResourceCheck(state, events);
}

// ---------------------------------------------------------------- the operations

namespace rules {

bool Move(MissionState& state, MoveDir dir, TurnEvents& events) {
    const std::int32_t x = state.heroX;
    const std::int32_t y = state.heroY;
    std::int32_t nx = x;
    std::int32_t ny = y;
    HeroAnimation play = HeroAnimation::none;
    // The facing turns before the bound test: a refused sideways step still turns the hero.
    switch (dir) {
        case MoveDir::right:
            state.heroLookRight = true;
            if (x == state.xLen - 1) return false;
            nx = x + 1;
            play = HeroAnimation::run;
            break;
        case MoveDir::left:
            state.heroLookRight = false;
            if (x == 0) return false;
            nx = x - 1;
            play = HeroAnimation::run;
            break;
        case MoveDir::up:
            if (y == 0) return false;
            ny = y - 1;
            play = HeroAnimation::flip;
            break;
        case MoveDir::down:
            if (y == state.yLen - 1) return false;
            ny = y + 1;
            play = HeroAnimation::jump;
            break;
        // Every diagonal step faces right, the leftward ones too.
        case MoveDir::rightUp: state.heroLookRight = true; nx = x + 1; ny = y - 1; break;
        case MoveDir::leftUp: state.heroLookRight = true; nx = x - 1; ny = y - 1; break;
        case MoveDir::rightDown: state.heroLookRight = true; nx = x + 1; ny = y + 1; break;
        case MoveDir::leftDown: state.heroLookRight = true; nx = x - 1; ny = y + 1; break;
        case MoveDir::none: break;
    }
    // Input asks for diagonals only toward cells on the board; anything else stays put.
    if (!OnBoard(state, nx, ny)) {
        return false;
    }
    state.heroX = nx;
    state.heroY = ny;
    events.push_back({.kind = Kind::heroMoved, .x = nx, .y = ny, .fromX = x, .fromY = y,
                      .value = static_cast<std::int32_t>(play)});
    return true;
}

bool OnBoard(const MissionState& state, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < state.xLen && y < state.yLen;
}

void ChangePosition(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    if (!OnBoard(state, x, y)) {
        return;
    }
    state.heroX = x;
    state.heroY = y;
    events.push_back({.kind = Kind::heroPlaced, .x = x, .y = y});
}

void UpdateDroids(MissionState& state, std::int32_t x, std::int32_t y, std::int32_t oldX, std::int32_t oldY,
                  TurnEvents& events) {
    for (EntityState& entity : state.entities) {
        EntityTurn turn{state, entity, events};
        DroidValues& v = entity.values;
        if (CountDownFreeze(turn)) {
            continue;
        }
        const KindRules& kind = KindOf(entity).rules;
        if (kind.BeforeTurn != nullptr) {
            kind.BeforeTurn(turn);
        }
        ++v.stepIndex;
        UnfreezeSelf(turn);
        if (v.isActive && !ResolveEntity(state, entity, x, y, oldX, oldY, events)) {
            return;  // the turn failed or left the mission: nobody else acts, no steal step
        }
    }
    // Once every entity has had its turn, not once per entity: a board without entities
    // gets them too.
    RunPassiveSkills(state, events);
    StealOrStealthKill2(state, x, y, events);
}

void StealOrStealthKill2(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    // The value -1 is set below once a hack is done. From then on a turn only tells hackHidden,
    // until something changes the value; a rewind can bring the earlier number back.
    if (nv.stealSteps == -1) {
        events.push_back({.kind = Kind::hackHidden});
        return;
    }
    // Every entity is asked: the question keeps each one's count of turns beside the hero.
    EntityState* chosen = nullptr;
    std::int32_t count = 0;
    bool targetKept = false;
    for (EntityState& entity : state.entities) {
        EntityTurn asked{state, entity, events};
        const std::int32_t c = HeroFollows2(asked, x, y);
        if (c < 1) {
            continue;
        }
        // The droid already linked wins wherever it stands in the table; without a link the last
        // one that qualifies is taken. If 2, 5 and 7 qualify and 5 is linked, 5 replaces 2 and 7
        // is passed over.
        if (nv.hackTarget == entity.index) {
            chosen = &entity;
            count = c;
            targetKept = true;
        } else if (!targetKept) {
            chosen = &entity;
            count = c;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    EntityTurn turn{state, *chosen, events};
    // With stealSteps at 3, a count of 1 connects and reports 2 to go, a count of 2 reports 1, and
    // a count of 3 hacks. With stealSteps at 1 the hack comes at once.
    if (count >= nv.stealSteps) {
        nv.hackTarget = chosen->index;
        HackOrientation(state, *chosen, x);
        Hack(turn);
        FreezeSelf(turn, kHackFreezeTurns);
        nv.stealSteps = -1;
        // The kill comes after Hack, the same order as for a mine's victims, and stealKill is used
        // up by this one hack.
        if (nv.stealKill) {
            KillSelf(turn);
            nv.stealKill = false;
        }
        return;  // a link made and used up in one turn is told as the hack alone
    }
    turn.Emit(Kind::hackProgress, nv.stealSteps - count);
    HackOrientation(state, *chosen, x);
    // Only a link's first turn gives the message and records the target; later turns just report
    // progress.
    if (count == 1) {
        SayToHero(state, events, kConnectedMessage);
        turn.Emit(Kind::hackConnected);
        nv.hackTarget = chosen->index;
    }
}

// The hero and all entities are recorded together. Storing one without the other would leave their
// histories at different lengths, and a rewind would mix two turns.
void StoreTurn(MissionState& state) {
    state.stepStorage.Add(state.ninjaValues, -1);
    for (EntityState& entity : state.entities) {
        SaveStep(entity);
    }
}

void RewindOneTurn(MissionState& state, TurnEvents& events) {
    if (state.rewindsLimit <= 0 || state.stepStorage.steps <= 0 || !state.stepStorage.valArray.Kept()) {
        events.push_back({.kind = Kind::rewindRefused});
        return;
    }
    SayToHero(state, events, kRewindMessage);
    --state.rewindsLimit;
    state.ninjaValues = state.stepStorage.Rewind();
    NinjaValues& nv = state.ninjaValues;
    ChangePosition(state, nv.currentX, nv.currentY, events);
    for (EntityState& entity : state.entities) {
        EntityTurn turn{state, entity, events};
        RewindToPosition(turn);
    }
    // A hack link the restored state holds turns the hero toward its droid again.
    if (const EntityState* target = nv.hackTarget ? state.Find(*nv.hackTarget) : nullptr) {
        HackOrientation(state, *target, nv.currentX);
    }
    events.push_back({.kind = Kind::rewound});
    // The aims that the restored state holds are taken up again.
    for (EntityState& entity : state.entities) {
        const KindRules& kind = KindOf(entity).rules;
        EntityTurn turn{state, entity, events};
        if (entity.values.sawEnemy > 0 && kind.StartAim != nullptr && kind.StartAim(turn, nv.invisible)) {
            entity.values.aimActive = true;
            turn.Emit(Kind::aimStarted);
        }
        if (kind.RefreshAfterRewind != nullptr) {
            kind.RefreshAfterRewind(turn, nv.invisible);
        }
    }
    // The passive skills act on the restored board as after a turn's entities: a mine the sense
    // spotted as the board stood (after its first record was stored) is spotted again.
    RunPassiveSkills(state, events);
}

// Says once that everything is collected: the flag in NinjaValues stops a repeat. A total of 3 is
// met by 1 scheme and 2 metals, and a map with nothing to collect never gets the message.
void ResourceCheck(MissionState& state, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    if (nv.AllResourcesCollected) {
        return;
    }
    const std::int32_t total = state.setup->collectableResources;
    const std::int32_t collected = nv.QuonSchemes + nv.QuonMetals + nv.QuonBatteries + nv.QuonChips;
    if (total > 0 && total == collected) {
        SayToHero(state, events, kAllResourcesMessage, true);
        nv.AllResourcesCollected = true;
    }
}

// Takes alrmC alarms off, or all of them when alrmC is 0. From 5 alarms an alrmC of 2 leaves 3,
// and from 1 it leaves 0, so the count does not go negative here. The event carries what remains.
void SupressAlarm(MissionState& state, std::int32_t alrmC, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    if (alrmC != 0 && nv.alarms >= alrmC) {
        nv.alarms -= alrmC;
    } else {
        nv.alarms = 0;
    }
    events.push_back({.kind = Kind::alarmsSupressed, .value = nv.alarms});
}

// Does not ask whether the exit is already open, so each call repeats the message and the event.
// The exit sensor avoids this with its shown flag.
void UnlockMapExit(MissionState& state, TurnEvents& events) {
    state.exitOpen = true;
    SayToHero(state, events, kExitUnlockedMessage, true);
    events.push_back({.kind = Kind::exitUnlocked});
}

bool Search(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    bool found = false;
    for (EntityState& entity : state.entities) {
        if (const auto search = KindOf(entity).rules.Search) {
            EntityTurn turn{state, entity, events};
            // The call stands before the "or": the other way round, the first find would keep the
            // remaining entities from being searched.
            found = search(turn, x, y) || found;
        }
    }
    return found;
}

void Reveal(MissionState& state, std::int32_t x, std::int32_t y, std::int32_t tiles, std::int32_t radius,
            TurnEvents& events) {
    // Every entity whose kind can reveal is asked; the distance and the once-per-container rule
    // are checked by the kind's own function.
    for (EntityState& entity : state.entities) {
        if (const auto reveal = KindOf(entity).rules.Reveal) {
            EntityTurn turn{state, entity, events};
            reveal(turn, x, y, tiles, radius);
        }
    }
}

// Goes by the unblocked flag and ignores isActive, whereas FindBlockedTile requires an active
// entity. The two can therefore differ for the same cell.
bool DoorBlocks(const MissionState& state, std::int32_t x, std::int32_t y) {
    return std::any_of(state.entities.begin(), state.entities.end(), [x, y](const EntityState& e) {
        return KindOf(e).blocksSteps && !e.kind.unblocked && e.values.XPos == x && e.values.YPos == y;
    });
}

std::vector<BoardCell> StepTargets(const MissionState& state) {
    std::vector<BoardCell> cells;
    const bool diagonal = state.ninjaValues.diagonalStepActive;
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            const std::int32_t x = state.heroX + dx;
            const std::int32_t y = state.heroY + dy;
            if (OnBoard(state, x, y) && (diagonal || std::abs(dx) != std::abs(dy)) && !DoorBlocks(state, x, y)) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

bool JumpTargetWaits(const MissionState& state) { return SkillOf(state.target_mode).target == SkillTarget::cell; }

// Takes the first active entity in table order, whatever its kind, so a card or a mine counts too.
// The pointer is good only until StartAttempt refills the entities.
const EntityState* FindEnemyOnTile(const MissionState& state, std::int32_t x, std::int32_t y) {
    for (const EntityState& e : state.entities) {
        if (e.values.isActive && e.values.XPos == x && e.values.YPos == y) return &e;
    }
    return nullptr;
}

const EntityState* FindBlockedTile(const MissionState& state, std::int32_t x, std::int32_t y) {
    for (const EntityState& e : state.entities) {
        if (e.values.isActive && e.values.XPos == x && e.values.YPos == y && KindOf(e).blocksSteps) return &e;
    }
    return nullptr;
}

// A kind counts as a mine when it has a Detonate function. One that has gone off is inactive and
// is no longer found.
const EntityState* FindMineOnTile(const MissionState& state, std::int32_t x, std::int32_t y) {
    for (const EntityState& e : state.entities) {
        if (KindOf(e).rules.Detonate != nullptr && e.values.isActive && e.values.XPos == x && e.values.YPos == y) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace rules

std::string SmallBatteryMessage(std::int32_t amount) {
    return "Suite battery recharged +" + std::to_string(amount) + " power";
}

}  // namespace quon
