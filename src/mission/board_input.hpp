#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/note.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "mission/ninja_clicker.hpp"
#include "rules/mission_command.hpp"
#include "rules/ninja_action.hpp"

namespace quon {

class EventTable;
class NinjaController;
struct TurnEvent;

// The player's input on the mission board. A press on the board and its release, the arrow
// keys, Space, Backspace, 1-4, Escape and Return become at most one action per accepted
// release, never sooner than freezeTime after the last one; everything arrives through the
// engine's input snapshot. It owns the step and target markers that show where a tap may go.
class BoardInput {
public:
    explicit BoardInput(NinjaController& mission) : mission_(mission) {}

    float freezeTime = 0.47f;  // seconds between two accepted actions
    float freezeTimer = 0;     // seconds since the last accepted action or load
    float helpTimerLimit = 2;
    NinjaAction current_action_alt = NinjaAction::none;  // scrolling once a press hit no control
    std::int32_t _controllerType = 0;  // source of the next read: 0 pointer, 1 keyboard
    NClicker downClick;
    NClicker upClick;
    engine::SceneObject* controlObj = nullptr;  // the control hit by the last release
    std::vector<engine::SceneObject*> highligts;        // step markers
    std::vector<engine::SceneObject*> attackHighligts;  // target markers
    float helpTimer = 0;
    bool helpTimerActive = false;  // a press is being held
    NoteRef helpNote;              // help of the device button being held

    // This frame's pointer: a press on the board and its release.
    void ReadPointer();
    // The cool-down and a held press's help page.
    void CountDown(float seconds);
    // This frame's keys: each that holds runs the release handler once.
    void ReadKeys();
    // A press that hit no control drags the camera.
    void DragCamera();
    // Its handlers for the markers' events.
    void Listen(EventTable& on);

    void OnBoardPress();    // the pointer went down on the board
    void OnBoardRelease();  // the pointer came up after such a press, or a key is read
    // The control, else the cell, under the pointer; x and y are kept when no cell is hit.
    void GetTileClicked(std::int32_t& x, std::int32_t& y, engine::SceneObject*& ctrlObj) const;
    NinjaAction ActionOnTouchMouseDown();
    // What an accepted release or key asks the rules for.
    MissionCommand ActionOnTouch(engine::SceneObject*& ctrlObj);
    MissionCommand ActionOnKeyPress(engine::SceneObject*& ctrlObj);

    void ShowStepHighlights();
    void HideHighlights();
    // Target markers over the cells (x0, y0)-(x1, y1).
    void ShowAttackTiles(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    void HideAttackTiles();
    // The marks of a skill waiting for its target; a phase door's replace the step markers.
    void MarkTargets(const TurnEvent& marked);

private:
    engine::Vec3 PointerWorld() const;

    NinjaController& mission_;
    bool boardPressed_ = false;  // the pointer went down on the board and is not up yet
};

}  // namespace quon
