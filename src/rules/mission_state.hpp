#pragma once

// A running mission as one value: copy it and the copy plays on by itself; two states are
// equal when the game would behave the same from both. Entities are named by their
// description index, never by pointer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "engine/random.hpp"
#include "content/map_description.hpp"
#include "rules/droid_values.hpp"
#include "rules/mission_setup.hpp"
#include "rules/ninja_action.hpp"
#include "rules/ninja_values.hpp"

namespace quon {

// What a kind keeps beyond DroidValues. Not part of the turn record: a rewind leaves it.
struct KindFields {
    // Patrol droids: the cell before this turn's last step, and the one before that (the fast
    // droid takes two half-steps).
    std::int32_t oldX = 0;
    std::int32_t oldY = 0;
    std::int32_t oldX_1 = 0;
    std::int32_t oldY_1 = 0;
    std::int32_t resI = 0;   // disguised robot: the phase last applied, 0..3
    bool unblocked = false;  // locked door: open
    // Containers: the scheme part or key card they gave is in the mission's haul (a rewind
    // that makes them active again takes it back).
    bool handedOut = false;
    // Hidden container: the cells a reveal marked, bit i for (hintX - 1 + i % 3, hintY - 1 + i / 3).
    std::uint16_t hints = 0;
    std::int16_t hintX = 0;
    std::int16_t hintY = 0;

    bool Hinted(std::int32_t x, std::int32_t y) const {
        const std::int32_t dx = x - hintX + 1;
        const std::int32_t dy = y - hintY + 1;
        return dx >= 0 && dx < 3 && dy >= 0 && dy < 3 && (hints >> (dy * 3 + dx) & 1u) != 0;
    }
    bool operator==(const KindFields&) const = default;
};

struct KindTraits;

struct BoardCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const BoardCell&) const = default;
};

struct EntityState {
    std::int32_t index = 0;
    DroidType type = DroidType::robot;
    const KindTraits* traits = nullptr;  // its row of the kind table
    DroidValues values;
    DroidValuesStorage stepStorage;
    KindFields kind;

    bool operator==(const EntityState&) const = default;
};

// A kill that the game shows before it takes effect: due before the action of turn `dueTurn`.
struct DeferredKill {
    std::int32_t entity = 0;
    std::int32_t dueTurn = 0;
    bool operator==(const DeferredKill&) const = default;
};

// How a mission was left: through the open exit, anywhere else by the leave dialog, or by
// taking a suit or a crafting station; none while it runs.
enum class MissionOutcome : std::uint8_t { none, exit, abort, suit };

// "exit", "abort", "suit"; none for MissionOutcome::none.
std::optional<std::string_view> OutcomeName(MissionOutcome outcome);

struct MissionState {
    std::shared_ptr<const MissionSetup> setup;

    std::int32_t xLen = 0;
    std::int32_t yLen = 0;
    // The hero's cell is kept here only; NinjaValues' currentX/Y and oldX/Y are its record
    // at the turn's edges, as the history stores them.
    std::int32_t heroX = 0;
    std::int32_t heroY = 0;
    bool heroLookRight = true;

    NinjaValues ninjaValues;
    NinjaValuesStorage stepStorage;
    std::vector<EntityState> entities;  // creation order: the order they act in

    std::int32_t rewindsLimit = 0;  // rewinds left in this attempt
    std::int32_t attempt = 1;       // 1 + the failures of this mission so far
    bool failed = false;            // the attempt is over; the board waits for its rebuild
    bool exitOpen = false;
    // Leaving: the leave dialog takes only its answers while it is open; once left, the
    // mission takes no more commands.
    bool leaveDialog = false;
    bool left = false;
    MissionOutcome outcome = MissionOutcome::none;  // set when it is left
    SkillType target_mode = SkillType::none;  // the skill waiting for a target tap
    std::int32_t targetReach = 0;             // a waiting phase door's reach
    bool skill_skip_step = true;              // resolving the waiting skill's target takes a turn
    // Cells searched in vain in this attempt: their marks stay across rewinds.
    std::vector<BoardCell> noSecrets;

    // Scheme parts and key cards picked up in this attempt; the keeper mirrors them. A part is
    // named by the entity that gave it (SchemeParts makes the devices): a copy of the state
    // copies no device.
    std::vector<std::int32_t> schemeParts;
    std::vector<MapKey> mapKeys;
    // Help pages the player has read (lasting: the keeper mirrors it).
    std::vector<std::int32_t> droidHelpSeen;
    // Lasting records the keeper mirrors as well: device help pages read, notes read, the
    // next story note, and whether this map has told its story note (each map tells one, once
    // per player).
    std::vector<std::int32_t> deviceHelpSeen;
    std::vector<std::int32_t> notesRead;
    std::int32_t scenarioNote = 0;
    bool storyTold = false;
    std::vector<DeferredKill> deferredKills;
    engine::Random random;  // the rules' own stream; looks draw from the engine's

    // What the player was told, oldest first. Not part of the comparison.
    std::vector<std::string> heroMessages;
    std::vector<std::string> killMessages;

    EntityState* Find(std::int32_t index);
    const EntityState* Find(std::int32_t index) const;
    // States are made from their setup in its order, one for one (inline: every rule asks it).
    const EntitySpec& SpecOf(const EntityState& entity) const {
        return setup->entities[static_cast<std::size_t>(&entity - entities.data())];
    }
    // The scheme parts picked up, as the keeper banks them: each giver's device at its tier.
    std::vector<NinjaDevice> SchemeParts() const;

    friend bool operator==(const MissionState& a, const MissionState& b);
};

// The search's equality: two states the game plays the same from. It leaves out what only a
// rewind or the view reads: the histories (the turn count among them; a deferred kill counts
// from the current turn), the rewinds left, the attempt, the message logs, the hero's record
// of the turn's edges (every command writes it before a rule reads it), an entity's step
// index (only the disguise's look follows it), the hero's facing, the cells searched in vain
// (their marks) and the help pages and notes read (the rules only tell the view to open a
// page the first time).
bool SamePlay(const MissionState& a, const MissionState& b);
// Drops every history and the rewinds left: turns are still counted, but none is stored and
// none can be taken back. What a search does to its copies, none of whose moves rewinds.
void ForgetHistory(MissionState& state);
// A hash of what SamePlay compares: equal for states SamePlay finds equal.
std::uint64_t PlayHash(const MissionState& state);

}  // namespace quon
