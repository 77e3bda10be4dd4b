/*
 * Plays the mission's effect clips through the engine's audio. Start takes this player's own
 * volume from the preferences, and each shot multiplies it by the volume the keeper holds at that
 * moment. Both volumes are optional: without a keeper or a stored setting the effects still play.
 */
#include "progress/ninja_sounds.hpp"

#include <iostream>

#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/settings.hpp"

namespace quon {

// The list is put together by hand, so a new clip field must be added here too or tools that check
// the sound files will miss it.
std::vector<std::string> NinjaSounds::AllClips() const {
    std::vector<std::string> clips{electricBurst, heroEnemyCollide};
    clips.insert(clips.end(), sparks.begin(), sparks.end());
    clips.insert(clips.end(), {batteryCharge, trainMove, mainDoorUnblock, shield, freeze, powerOn,
                               hackConnect, hackDisconnect, hack, phaseDoor, pickUpChest, heroDetected2,
                               mineDetected, hunterAlerted, wrongPlace, buttonClick, resetTurn});
    return clips;
}

void NinjaSounds::Start() {
    const QuonLevelMapper* keeper = QuonLevelMapper::Find(engine());
    // Messages about the setting go to the keeper's stream, or to standard error in a scene
    // without a keeper.
    if (std::optional<float> stored = StoredSetting(engine().preferences(), SFX_VOLUME,
                                                    keeper != nullptr ? *keeper->messages : std::cerr)) {
        volume = *stored;
    }
}

// Worked out anew for each shot, so a changed keeper volume is heard from the next effect on. Own
// volume 0.5 and keeper volume 0.5 give 0.25.
float NinjaSounds::ShotVolume() {
    const QuonLevelMapper* keeper = QuonLevelMapper::Find(engine());
    return volume * (keeper != nullptr ? keeper->currentSFXVolume : 1.0f);
}

void NinjaSounds::PlayOneShot(const std::string& clip, float pitch) {
    engine().audio().PlayEffect({.clip = clip, .volume = ShotVolume(), .pitch = pitch, .worldPoint = std::nullopt});
}

void NinjaSounds::PlayAt(const std::string& clip, engine::Vec3 worldPoint, float pitch) {
    engine().audio().PlayEffect(
        {.clip = clip, .volume = ShotVolume(), .pitch = pitch, .worldPoint = worldPoint});
}

}  // namespace quon
