#pragma once

#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon {

// The mission's effect clips (sound names under content/sounds) and the player they go through.
// Effects are one-shots at the keeper's effects volume, scaled by this player's own volume.
class NinjaSounds : public engine::Component {
public:
    std::string SFX_VOLUME = "SFXVolume";
    float volume = 1;  // the player's own volume; set from the stored effects volume at start

    std::string electricBurst = "electricBurst";
    std::string heroEnemyCollide = "heroEnemyCollide";
    std::vector<std::string> sparks{"sparks01", "sparks02", "sparks03"};
    std::string batteryCharge = "batteryCharge";
    std::string trainMove = "trainMove";
    std::string mainDoorUnblock = "mainDoorUnblock";
    std::string shield = "shield";
    std::string freeze = "freeze";
    std::string powerOn = "powerOn";
    std::string hackConnect = "hackConnect";
    std::string hackDisconnect = "hackDisconnect";
    std::string hack = "hack";
    std::string phaseDoor = "phaseDoor";
    std::string pickUpChest = "pickUpChest";
    std::string heroDetected2 = "heroDetected2";
    std::string mineDetected = "mineDetected";
    std::string hunterAlerted = "hunterAlerted";
    std::string wrongPlace = "wrongPlace";
    std::string buttonClick = "buttonClick";
    std::string resetTurn = "resetTurn";

    // Every clip name above, for tools that check the sound files are there.
    std::vector<std::string> AllClips() const;

    // Plays `clip` once at the given pitch.
    void PlayOneShot(const std::string& clip, float pitch = 1);
    // The same, heard from a place in the world.
    void PlayAt(const std::string& clip, engine::Vec3 worldPoint, float pitch = 1);

protected:
    void Start() override;

private:
    float ShotVolume();
};

}  // namespace quon
