#pragma once

namespace quon {

struct MissionState;
class QuonLevelMapper;

// The keeper's copy of the running mission, taken from the rules' state after every command on
// the view's path and the rules' alone, so both leave the keeper alike: the per-map counters,
// scheme parts and key cards, the help pages, notes and story the player has read, and the
// records viewer's news (a device help page shown for the first time lights its gadgets
// section); a custom mission (ScreenHandOver::customMission) mirrors the counters alone. The
// rules never read it back.
void MirrorMission(const MissionState& state, QuonLevelMapper& keeper);

}  // namespace quon
