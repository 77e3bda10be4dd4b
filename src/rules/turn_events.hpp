#pragma once

// What one command did, in the order it happened. The rules append these; the view plays
// them as animations, sounds and effects, and draws everything else from the state.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace quon {

enum class HeroAnimation : std::uint8_t { none, run, flip, jump };

// Where a failure is shown.
enum class FailureKind : std::uint8_t {
    collision,  // on the hero's cell, a moment later
    crossing,   // midway between the hero's cells, at once, bound to the hero
    shot,       // on the hero's cell, after the shot flew
    alarms,     // no blast
};

struct TurnEvent {
    enum class Kind : std::uint8_t {
        heroMoved,         // (fromX, fromY) -> (x, y); value: HeroAnimation
        heroPlaced,        // jumped to (x, y) at once
        skipped,           // the turn was skipped on purpose
        entityMoved,       // entity from (fromX, fromY) to (x, y); flag: easing (false: a dash)
        alarmMark,         // entity saw the hero
        alarmRaised,       // value: alarms now
        aimStarted,        // entity aims at the hero
        aimStopped,        // entity drops last turn's aim
        volley,            // entity shoots the hero
        shieldHit,         // value: charges left
        backFire,          // the shield fires back at entity
        entityFrozen,      // value: turns
        freezeCounted,     // entity sat a frozen turn out
        entityUnfrozen,
        entityKilled,
        disguiseChanged,   // value: the phase 0..3
        hackArmed,         // the DroneLink waits for a droid beside the hero
        hackProgress,      // entity; value: turns still needed
        hackConnected,     // entity: a new link
        hackRelinked,      // entity takes the link over from a droid the hero left
        hackDisconnected,
        hackHidden,        // no steal is armed
        hacked,            // entity gave up what it carries; flag: it carried something
        doorOpened,        // entity: a locked door
        heroMessage,       // text; flag: gold
        helpWanted,        // value: the help page's ID, for entity
        failed,            // text; value: FailureKind; (x, y), (fromX, fromY) the hero's cells
        targetMissed,      // a tap at (x, y) that is no target; flag: a mine was looked for
        targetChosen,      // the waiting skill took its target (x, y); flag: a phase door's cell, jumped
                           // to from (fromX, fromY)
        targetModeEnded,   // the skill stopped waiting for a target
        targetsMarked,     // a skill waits for a target in the box (fromX, fromY)-(x, y); flag: a phase
                           // door's cells (the hero's own left out), else target markers
        bandFrozen,        // a mass freeze over the rows fromY..y
        shieldRaised,      // value: hits it absorbs
        nothingFound,      // a search found nothing on (x, y)
        rewound,           // every look follows the restored state (the aims taken up again follow)
        rewindRefused,
        rebuilt,           // a new attempt on a fresh board
        chasing,           // entity faces the hero in its row; flag: the chase has just begun
        chaseEnded,        // entity lost the hero and patrols again
        mineSpotted,       // entity: a hidden mine is shown
        mineExploded,      // entity: the mine went off on its cell
        trapVolley,        // entity: a trap fires along its row at (x, y); value: the droid hit, -1 the hero
        doorClosed,        // entity: a rewind closed a locked door again
        leaveAsked,        // the leave dialog opens; flag: at the open exit (else it offers an abort)
        leaveClosed,       // "no": the leave dialog closes
        haulBanked,        // the running haul goes to the keeper now (an abort drops it in the state)
        missionLeft,       // flag: through the exit; value: 1 when the next campaign opens
        switchedOff,       // entity: a terminal taken, a hidden container found, a sensor fired
        energyRecharged,   // entity gave energy; value: the amount given; flag: a full refill
        alarmsSupressed,   // value: alarms now
        noteWanted,        // entity opens the note reader; value: the note's ID
        deviceHelpWanted,  // entity: a device's first scheme part opens its help; value: the page's ID
        droidHelpWanted,   // entity: a help sensor shows its picture
        pickedUp,          // entity: the pick-up notice for the scheme part or key card it gave
        hintsPlaced,       // entity: a reveal marked cells around it
        suitOpened,        // entity: the suit opens as the hero comes beside it
        exitUnlocked,      // a sensor opened the exit
        exitClosed,        // a rewind armed its sensor again: the exit is shut
        skillPressed,      // value: the bar entry (keys 1-4 are 0-3); flag: launched (false: too little energy)
        compassShown,      // the compass points at entity (-1: none) for `value` seconds
        count              // not a kind: how many there are; a new kind goes above
    };

    Kind kind{};
    std::int32_t entity = -1;  // description index
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t value = 0;
    bool flag = false;
    std::string_view text{};  // always one of the rules' own literals

    bool operator==(const TurnEvent&) const = default;
};

// The events of a turn. A reader that needs only some kinds (the search reads the misses alone)
// keeps those: the rules tell every event as ever, and the others are never stored.
class TurnEvents : public std::vector<TurnEvent> {
public:
    using vector::vector;

    void push_back(const TurnEvent& event) {
        if ((kept_ >> static_cast<unsigned>(event.kind) & 1u) != 0) {
            vector::push_back(event);
        }
    }
    void KeepOnly(std::initializer_list<TurnEvent::Kind> kinds) {
        kept_ = 0;
        for (const TurnEvent::Kind kind : kinds) {
            kept_ |= std::uint64_t{1} << static_cast<unsigned>(kind);
        }
    }

private:
    static_assert(static_cast<unsigned>(TurnEvent::Kind::count) <= 64, "one bit a kind");
    std::uint64_t kept_ = ~std::uint64_t{0};
};

}  // namespace quon
