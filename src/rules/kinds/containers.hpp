#pragma once

// What terminals and hidden containers share: handing over what they hold, and taking a scheme
// part or key card back when a rewind makes them active again.

#include "rules/entity_kind.hpp"

namespace quon::containers {

// How the hero reached the container: stepping onto a terminal also recharges from a small
// battery and opens a note; searching a hidden container gives neither.
enum class Reached : bool { stepping, searching };

void GiveLoot(EntityTurn& turn, Reached how);
void TakeBackLoot(EntityTurn& turn);
// "used": a container no longer active has been taken.
void DumpUsed(const MissionState& state, const EntityState& entity, nlohmann::ordered_json& out);

}  // namespace quon::containers
