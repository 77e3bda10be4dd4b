#pragma once

// A campaign's hub: the cross-section of the craft with its rooms, the message box, the
// tutorial question and the options panel (cmpBhv); the hub's own state for `quon flow`.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "content/hub_description.hpp"
#include "screens/hub_layout.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

class FlashEffects;
class HubMessageDialog;
class Inbox;
class OptionsMenu;
class QuonLevelMapper;
class cmpTile;

class cmpBhv : public screens::ScreenState {
public:
    std::int32_t currentCampaign = 0;
    // tilesLine1..3: the rooms as authored.
    const HubDescription* description = nullptr;
    screens::HubLayout layout;  // xRel, yRel, yShift, scale
    // Canvas units per layout unit, and where the layout's origin is on the hub's object.
    float fit = 1;
    engine::Vec2 origin;

    cmpTile* mainMap = nullptr;
    cmpTile* door1 = nullptr;
    cmpTile* tutorialTile = nullptr;
    std::vector<cmpTile*> rooms;  // as placed, row by row

    engine::SceneObject* tutorialDialog = nullptr;
    engine::SceneObject* tutorialDialogYes = nullptr;
    engine::SceneObject* tutorialDialogNo = nullptr;
    engine::SceneObject* blackShadow = nullptr;
    engine::SceneObject* saveNotice = nullptr;  // a saved game that could not be read or written
    engine::SceneObject* generalDisplay = nullptr;
    OptionsMenu* _optionsMenu = nullptr;
    HubMessageDialog* _hubMessageDialog = nullptr;
    FlashEffects* _ninjaPrefabs = nullptr;
    Inbox* inbox = nullptr;

    // What the tiles are made of: a room, a decoration tile and the general display, each
    // built under `hub` in the given rect.
    std::function<cmpTile&(engine::SceneObject& hub, const HubRoom& room, engine::RectTransform rect)> roomTemplate;
    std::function<engine::SceneObject&(engine::SceneObject& hub, screens::HubLayout::Decoration row, std::int32_t i,
                                       engine::RectTransform rect)>
        decorationTemplate;
    std::function<engine::SceneObject&(engine::SceneObject& hub, engine::RectTransform rect)> generalDisplayTemplate;

    void ShowOptionsMenu();
    void HideOptionsMenu();
    bool OptionsShown() const;
    void StartTutorialDialog();
    void LoadTutorial();
    void ResetTutorialDialog();
    void UnlockShadow();
    void LOckShadow();
    void ShowDoorMark();
    bool IsNextCampaignUnlocked() const;
    std::int32_t CardsLeftToUnlock();
    // Said on the message box when the locked main room is pressed: how many key cards are
    // missing and the rooms whose maps still hold one.
    std::string LockedMainMessage();

    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    QuonLevelMapper& Keeper() const;
    void PlaceTiles();
    engine::RectTransform Place(engine::Vec2 position, engine::Vec2 size) const;
    engine::Sequence AfterPlacing();
    engine::Sequence HideTutorialDialog();
    void Blink(const std::string& vfx, engine::SceneObject* button, float scale);
};

}  // namespace quon
