#pragma once

// What a menu screen tells the player about the saved game on its notice (screens::Notice): a
// damaged file the start found that no screen has told of yet (a window started on this screen
// or on a mission, not on the splash), and, on a screen that writes the game, a write that
// failed. The hub, the level list and the factory carry one.

#include <string>

#include "engine/atomic_file.hpp"
#include "engine/scene_object.hpp"

namespace quon {

class QuonLevelMapper;

// What the player is told when the progress could not be written.
inline constexpr const char* kSaveFailedNotice =
    "Your progress could not be saved; the last saved game is kept as it was.";

// Shows the start's notice on `notice` when the player has yet to hear it.
void TellStartNotice(QuonLevelMapper& keeper, engine::SceneObject* notice);

// Adds kSaveFailedNotice to what `notice` shows when `saved` failed; a success adds nothing.
void TellSaveResult(const engine::IoResult& saved, engine::SceneObject* notice);

}  // namespace quon
