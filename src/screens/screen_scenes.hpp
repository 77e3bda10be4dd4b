#pragma once

// The menu screens' scene names and where each is registered.

#include "engine/scenes.hpp"

namespace quon {

class Content;

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kStoryScene = "Story";
inline constexpr const char* kBriefingScene = "MapBrifing";
inline constexpr const char* kFactoryScene = "NinjaFactory";
inline constexpr const char* kInventoryScene = "Inventory";
inline constexpr const char* kRecordsScene = "NinjaInfo";
inline constexpr const char* kCampaignListScene = "ChooseCampaign";
inline constexpr const char* kLevelListScene = "ChooseLevel";
inline constexpr const char* kStartMenuScene = "StartScreen";
inline constexpr const char* kMapEditorScene = "MapEditor";
inline constexpr const char* kCustomMapsScene = "CustomMaps";
// The start menu's two games: the story from its start, and the saved game continued.
inline constexpr const char* kNewGameScene = "game";
inline constexpr const char* kContinueGameScene = "gameAY";

// Every menu screen: the splash, the story, the hubs "cmp01".."cmp07", the base screens, the
// lists and the records viewer. The content outlives the scenes.
void RegisterScreenScenes(engine::SceneManager& scenes, const Content& content);

}  // namespace quon
