// One accepted action: what it asks for, the hero's step, every entity's answer in table
// order, the steal step, the history and the rewind.

#include "rules/mission_rules.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "rules/entity_kind.hpp"

namespace quon {

namespace {

using Kind = TurnEvent::Kind;

constexpr std::string_view kRewindMessage = "Reset one turn";
constexpr std::string_view kAllResourcesMessage = "All resources collected";
constexpr std::string_view kConnectedMessage = "Drone Connected";
constexpr std::string_view kDisconnectedMessage = "Drone Disconnected";
constexpr std::string_view kHackedMessage = "Drone hacked";
constexpr std::int32_t kHackFreezeTurns = 2;

void Say(MissionState& state, TurnEvents& events, std::string_view text, bool gold = false) {
    state.heroMessages.emplace_back(text);
    events.push_back({.kind = Kind::heroMessage, .flag = gold, .text = text});
}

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
void StartAttempt(MissionState& state) {
    const MissionSetup& setup = *state.setup;
    const MapDescription& md = setup.map;
    state.xLen = md.XSize;
    state.yLen = md.YSize;
    state.ninjaValues = NinjaValues{};
    state.stepStorage = NinjaValuesStorage{};
    state.rewindsLimit = setup.rewindsPerAttempt;
    state.failed = false;
    state.exitOpen = false;
    state.target_mode = SkillType::none;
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
        e.values.XPos = spec.x;
        e.values.YPos = spec.y;
        e.values.lookRight = spec.lookRight;
        e.stepStorage.Add(e.values, -1);
    }
    state.stepStorage.Add(nv, 0);
}

bool TookTurn(NinjaAction action) {
    return action == NinjaAction::step || action == NinjaAction::skip || action == NinjaAction::target ||
           action == NinjaAction::massFreeze;
}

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
        case MissionCommand::Kind::tap:
            // Taps aimed at a skill's target come with the skills; until then a target mode
            // takes no step.
            return state.target_mode == SkillType::none ? TapWithoutTarget(state, command.x, command.y, events)
                                                        : NinjaAction::none;
        case MissionCommand::Kind::skip: return NinjaAction::skip;
        case MissionCommand::Kind::rewind: return NinjaAction::rewind;
        case MissionCommand::Kind::leave: return NinjaAction::exitDialog;
    }
    return NinjaAction::none;
}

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

void Fail(MissionState& state, std::string_view text, FailureKind where, std::int32_t x, std::int32_t y,
          std::int32_t oldX, std::int32_t oldY, TurnEvents& events) {
    state.killMessages.emplace_back(text);
    ++state.attempt;
    state.failed = true;
    events.push_back({.kind = Kind::failed, .x = x, .y = y, .fromX = oldX, .fromY = oldY,
                      .value = static_cast<std::int32_t>(where), .text = text});
}

// Turn resolution of one active entity; false when it ended the attempt.
bool ResolveEntity(MissionState& state, EntityState& entity, std::int32_t x, std::int32_t y, std::int32_t oldX,
                   std::int32_t oldY, TurnEvents& events) {
    const KindRules& kind = KindOf(entity).rules;
    NinjaValues& nv = state.ninjaValues;
    EntityTurn turn{state, entity, events};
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
    if (kind.Cross != nullptr && kind.Cross(turn, x, y, oldX, oldY, nv.invisible) && y == oldY &&
        state.target_mode != SkillType::phaseDoor) {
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

void ApplyDueKills(MissionState& state, TurnEvents& events) {
    auto& due = state.deferredKills;
    for (auto it = due.begin(); it != due.end();) {
        if (it->dueTurn > state.stepStorage.steps) {
            ++it;
            continue;
        }
        if (EntityState* entity = state.Find(it->entity)) {
            EntityTurn turn{state, *entity, events};
            KillSelf(turn);
        }
        it = due.erase(it);
    }
}

// How many turns running the hero has now stood beside this entity (same row, next
// column); 0 when not, which also drops the entity as the link target.
std::int32_t HeroFollows2(MissionState& state, EntityState& entity, std::int32_t x, std::int32_t y,
                          TurnEvents& events) {
    if (!KindOf(entity).canBeHacked) {
        return 0;
    }
    NinjaValues& nv = state.ninjaValues;
    DroidValues& v = entity.values;
    const bool beside = v.isActive && y == v.YPos && std::abs(x - v.XPos) == 1;
    if (!beside) {
        // The count is of consecutive turns: leaving the entity's side starts it again.
        v.stepsHeroFollows = 0;
        if (nv.hackTarget == entity.index) {
            Say(state, events, kDisconnectedMessage);
            events.push_back({.kind = Kind::hackDisconnected, .entity = entity.index});
            nv.hackTarget.reset();
        }
        return 0;
    }
    const EntityState* target = nv.hackTarget ? state.Find(*nv.hackTarget) : nullptr;
    if (target != nullptr && target != &entity) {
        const DroidValues& t = target->values;
        if (t.isActive && t.YPos == y && std::abs(t.XPos - x) == 1) {
            return 0;  // the current link keeps the hack
        }
        events.push_back({.kind = Kind::hackRelinked, .entity = entity.index});
    }
    return ++v.stepsHeroFollows;
}

void HackOrientation(MissionState& state, const EntityState& entity, std::int32_t x) {
    if (x < entity.values.XPos) {
        state.heroLookRight = true;
    } else if (x > entity.values.XPos) {
        state.heroLookRight = false;
    }
}

// Completes a hack: the entity gives up what it carries and its door opens.
void Hack(MissionState& state, EntityState& entity, TurnEvents& events) {
    Say(state, events, kHackedMessage);
    state.ninjaValues.hackTarget.reset();
    entity.values.stepsHeroFollows = 0;
    const EntitySpec& spec = state.SpecOf(entity);
    const bool carries = spec.artifactType != ArtifactType::none;
    events.push_back({.kind = Kind::hacked, .entity = entity.index, .flag = carries});
    if (!carries) {
        return;
    }
    entity.values.isHacked = true;
    if (spec.linkedDoor) {
        if (EntityState* door = state.Find(*spec.linkedDoor)) {
            door->kind.unblocked = true;
            events.push_back({.kind = Kind::doorOpened, .entity = door->index});
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- the mission

MissionState NewMission(std::shared_ptr<const MissionSetup> setup) {
    MissionState state;
    state.random = engine::Random(setup->seed);
    state.setup = std::move(setup);
    StartAttempt(state);
    return state;
}

TurnEvents Rebuild(MissionState& state) {
    TurnEvents events;
    StartAttempt(state);
    events.push_back({.kind = Kind::rebuilt});
    return events;
}

TurnEvents Apply(MissionState& state, const MissionCommand& command) {
    TurnEvents events;
    if (state.failed) {
        return events;
    }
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
        case NinjaAction::rewind: rules::RewindOneTurn(state, events); break;
        default:
            // The leave dialog opens with the mission end.
            break;
    }
    if (TookTurn(action)) {
        rules::StoreTurn(state);
    }
    rules::ResourceCheck(state, events);
    return events;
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
    if (nx < 0 || ny < 0 || nx >= state.xLen || ny >= state.yLen) {
        return false;
    }
    state.heroX = nx;
    state.heroY = ny;
    events.push_back({.kind = Kind::heroMoved, .x = nx, .y = ny, .fromX = x, .fromY = y,
                      .value = static_cast<std::int32_t>(play)});
    return true;
}

void ChangePosition(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    if (x < 0 || y < 0 || x >= state.xLen || y >= state.yLen) {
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
        if (v.freezeTime >= 1) {
            --v.freezeTime;
            turn.Emit(Kind::freezeCounted, v.freezeTime);
            continue;
        }
        const KindRules& kind = KindOf(entity).rules;
        if (kind.BeforeTurn != nullptr) {
            kind.BeforeTurn(turn);
        }
        ++v.stepIndex;
        UnfreezeSelf(turn);
        if (v.isActive && !ResolveEntity(state, entity, x, y, oldX, oldY, events)) {
            return;  // the turn failed: nobody else acts, no steal step
        }
    }
    StealOrStealthKill2(state, x, y, events);
}

void StealOrStealthKill2(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    if (nv.stealSteps == -1) {
        events.push_back({.kind = Kind::hackHidden});
        return;
    }
    // Every entity is asked: the question keeps each one's count of turns beside the hero.
    EntityState* chosen = nullptr;
    std::int32_t count = 0;
    bool targetKept = false;
    for (EntityState& entity : state.entities) {
        const std::int32_t c = HeroFollows2(state, entity, x, y, events);
        if (c < 1) {
            continue;
        }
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
    if (count >= nv.stealSteps) {
        nv.hackTarget = chosen->index;
        HackOrientation(state, *chosen, x);
        Hack(state, *chosen, events);
        FreezeSelf(turn, kHackFreezeTurns);
        nv.stealSteps = -1;
        if (nv.stealKill) {
            KillSelf(turn);
            nv.stealKill = false;
        }
    } else {
        turn.Emit(Kind::hackProgress, nv.stealSteps - count);
        HackOrientation(state, *chosen, x);
    }
    if (count == 1) {
        Say(state, events, kConnectedMessage);
        turn.Emit(Kind::hackConnected);
        nv.hackTarget = chosen->index;
    }
}

void StoreTurn(MissionState& state) {
    state.stepStorage.Add(state.ninjaValues, -1);
    for (EntityState& entity : state.entities) {
        entity.stepStorage.Add(entity.values, -1);
    }
}

void RewindOneTurn(MissionState& state, TurnEvents& events) {
    if (state.rewindsLimit <= 0 || state.stepStorage.steps <= 0) {
        events.push_back({.kind = Kind::rewindRefused});
        return;
    }
    Say(state, events, kRewindMessage);
    --state.rewindsLimit;
    state.ninjaValues = state.stepStorage.Rewind();
    NinjaValues& nv = state.ninjaValues;
    ChangePosition(state, nv.currentX, nv.currentY, events);
    for (EntityState& entity : state.entities) {
        entity.values = entity.stepStorage.Rewind();
        const KindRules& kind = KindOf(entity).rules;
        if (kind.OnRewound != nullptr) {
            EntityTurn turn{state, entity, events};
            kind.OnRewound(turn);
        }
    }
    // The aims that the restored state holds are taken up again.
    for (EntityState& entity : state.entities) {
        const KindRules& kind = KindOf(entity).rules;
        EntityTurn turn{state, entity, events};
        if (entity.values.sawEnemy > 0 && kind.StartAim != nullptr && kind.StartAim(turn, nv.invisible)) {
            entity.values.aimActive = true;
        }
        if (kind.RefreshAfterRewind != nullptr) {
            kind.RefreshAfterRewind(turn, nv.invisible);
        }
    }
    events.push_back({.kind = Kind::rewound});
}

void ResourceCheck(MissionState& state, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    if (nv.AllResourcesCollected) {
        return;
    }
    const std::int32_t total = state.setup->collectableResources;
    const std::int32_t collected = nv.QuonSchemes + nv.QuonMetals + nv.QuonBatteries + nv.QuonChips;
    if (total > 0 && total == collected) {
        Say(state, events, kAllResourcesMessage, true);
        nv.AllResourcesCollected = true;
    }
}

void SupressAlarm(MissionState& state, std::int32_t alrmC) {
    NinjaValues& nv = state.ninjaValues;
    if (alrmC != 0 && nv.alarms >= alrmC) {
        nv.alarms -= alrmC;
    } else {
        nv.alarms = 0;
    }
}

bool DoorBlocks(const MissionState& state, std::int32_t x, std::int32_t y) {
    return std::any_of(state.entities.begin(), state.entities.end(), [x, y](const EntityState& e) {
        return KindOf(e).blocksSteps && !e.kind.unblocked && e.values.XPos == x && e.values.YPos == y;
    });
}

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

const EntityState* FindMineOnTile(const MissionState& state, std::int32_t x, std::int32_t y) {
    for (const EntityState& e : state.entities) {
        if (e.type == DroidType::mine && e.values.XPos == x && e.values.YPos == y) return &e;
    }
    return nullptr;
}

}  // namespace rules

}  // namespace quon
