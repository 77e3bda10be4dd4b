/*
 * Runs a campaign's hub screen: Start tells the save notices, places the rooms and starts
 * AfterPlacing, which settles the main room's lock and closes the door the player came back
 * through. The tiles call back through campaignController for the shade, the tutorial question and
 * the locked room's message. Progress is kept in the QuonLevelMapper; its inventoryLoaded,
 * factoryLoaded and mapL, set by a tile on leaving, tell the next hub which room was visited.
 */
#include "screens/cmp_bhv.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "mission/input_templates.hpp"
#include "progress/flash_effects.hpp"
#include "progress/options_menu.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/cmp_tile.hpp"
#include "screens/hub_key_lock.hpp"
#include "screens/hub_message_dialog.hpp"
#include "screens/inbox.hpp"
#include "screens/screen_request.hpp"
#include "screens/save_notice.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Decoration = screens::HubLayout::Decoration;

constexpr float kAfterPlacing = 0.01f;
constexpr double kTutorialDelay = 1.5;
constexpr float kTutorialHide = 0.5f;
constexpr float kBlinkSeconds = 1;
constexpr float kYesBlinkScale = 12;
constexpr float kNoBlinkScale = 18;

bool Shown(const engine::SceneObject* object) { return object != nullptr && object->activeSelf(); }

// One room's entry in the dump. Missing values are written as null, but "standing", "schemes",
// "locks" and "isMainUnlocked" are left out altogether where they don't apply, so a reader has to
// test for those keys.
OrderedJson DumpRoom(const cmpTile& tile) {
    OrderedJson room;
    room["name"] = cmpTile::ControlName(tile.row, tile.column);
    room["row"] = tile.row;
    room["room"] = tile.column;
    room["kind"] = RoomKindName(tile.kind());
    room["width"] = tile.width;
    room["map"] = tile.map ? OrderedJson(tile.mapName) : OrderedJson(nullptr);
    const bool stats = tile.statDisplay != nullptr && tile.statDisplay->text && !tile.statDisplay->text->text.empty();
    room["stats"] = stats ? OrderedJson(tile.statDisplay->text->text) : OrderedJson(nullptr);
    if (stats) room["standing"] = screens::StandingName(tile.standing());
    const std::string door = tile.DoorState();
    room["door"] = door.empty() ? OrderedJson(nullptr) : OrderedJson(door);
    if (tile.map) {
        OrderedJson schemes = OrderedJson::array();
        for (const engine::SceneObject* image : tile.deviceImgs) {
            // Images without a picture name got no scheme from the tile and are skipped. The
            // "found" child is the one cmpTile::DrawSchemes adds for a scheme part the player
            // owns.
            if (!image->sprite || image->sprite->name.empty()) continue;
            schemes.push_back({{"picture", image->sprite->name}, {"found", image->FindChild("found") != nullptr}});
        }
        room["schemes"] = std::move(schemes);
    }
    if (tile.isMain) {
        OrderedJson locks = OrderedJson::array();
        for (const KeyCardLock* lock : tile.object().GetComponentsInChildren<KeyCardLock>(true)) {
            locks.push_back({{"type", lock->TypeName()},
                             {"campaign", lock->_mapKey.campaign},
                             {"map", lock->_mapKey.map},
                             {"isCampaignKey", lock->_mapKey.isCampaignKey},
                             {"open", lock->opened()}});
        }
        room["locks"] = std::move(locks);
        room["isMainUnlocked"] = tile.isMainUnlocked;
    }
    return room;
}

}  // namespace

QuonLevelMapper& cmpBhv::Keeper() const { return QuonLevelMapper::Create(engine()); }

void cmpBhv::Start() {
    UnlockShadow();
    QuonLevelMapper& keeper = Keeper();
    keeper.StartCampaignMusic();
    if (keeper.showHubMessage && _hubMessageDialog != nullptr) {
        _hubMessageDialog->object().SetActive(true);
        _hubMessageDialog->ShowMessage();
    }
    // Set before SaveProgress, so the keeper already has this hub's campaign when it saves.
    keeper.currentCampaign = currentCampaign;
    TellStartNotice(keeper, saveNotice);
    TellSaveResult(keeper.SaveProgress(), saveNotice);
    // Fills rooms, mainMap and door1, which AfterPlacing, Update and ShowDoorMark work from, so it
    // has to come before the sequence is started below.
    PlaceTiles();
    if (generalDisplayTemplate) {
        const engine::Vec2 at = layout.GeneralDisplayPosition();
        // As wide as a room spanning all the layout's columns, and half as tall as a one-column
        // tile.
        generalDisplay = &generalDisplayTemplate(
            object(), Place(at, {layout.TileSize(layout.Columns()).x, layout.TileSize(1).y / 2}));
    }
    // The panel read the settings when it was made; it waits hidden for Escape.
    if (_optionsMenu != nullptr) _optionsMenu->object().SetActive(false);
    StartSequence(AfterPlacing());
}

// Maps layout units to a rect on the hub's object: the extent's centre lands on origin and
// distances from it are scaled by fit. With fit 2, origin (10, 0) and centre (100, 50), position
// (130, 40) becomes (70, -20) and size (20, 10) becomes (40, 20).
engine::RectTransform cmpBhv::Place(engine::Vec2 position, engine::Vec2 size) const {
    const engine::Vec2 centre = layout.ExtentCentre();
    return engine::RectTransform::At({0.5f, 0.5f}, {size.x * fit, size.y * fit},
                                     {origin.x + (position.x - centre.x) * fit, origin.y + (position.y - centre.y) * fit});
}

// Builds the hub's children in a fixed order: the two upper decoration rows, the rooms line by
// line, then the lower row. Without a description nothing is built, and a missing template leaves
// out only its own kind of tile.
void cmpBhv::PlaceTiles() {
    if (description == nullptr) return;
    auto decorations = [&](Decoration row) {
        if (!decorationTemplate) return;
        // The span is half open: end itself gets no tile.
        const auto [first, end] = layout.DecorationSpan(row);
        for (std::int32_t i = first; i < end; ++i) {
            decorationTemplate(object(), row, i, Place(layout.DecorationPosition(row, i), layout.TileSize(1)));
        }
    };
    decorations(Decoration::upUpper);
    decorations(Decoration::upper);
    for (std::size_t line = 0; line < description->rows.size() && roomTemplate; ++line) {
        std::int32_t cells = 0;
        std::int32_t column = 0;
        // Two counters run along a line: cells adds up widths and gives the position, while column
        // counts rooms and gives the name. Widths 2, 1, 3 on the first line start at cells 0, 2, 3
        // and are named "room 1.1", "room 1.2", "room 1.3".
        for (const HubRoom& room : description->rows[line]) {
            cmpTile& tile = roomTemplate(object(), room,
                                         Place(layout.RoomPosition(static_cast<std::int32_t>(line), cells, room.width),
                                               layout.TileSize(room.width)));
            tile.campaignController = this;
            tile.row = static_cast<std::int32_t>(line) + 1;
            tile.column = ++column;
            const std::string name = cmpTile::ControlName(tile.row, tile.column);
            // The object and its ControlName component get the same name, which DumpRoom also
            // writes, so a room in the dump can be matched to its control.
            tile.object().SetName(name);
            if (auto* control = tile.GetComponent<screens::ControlName>()) control->name = name;
            if (tile.isMain) mainMap = &tile;
            // The second room of the first line is the one ShowDoorMark marks.
            if (line == 0 && column == 2) door1 = &tile;
            rooms.push_back(&tile);
            cells += room.width;
        }
    }
    decorations(Decoration::down);
}

// Runs shortly after Start has placed the rooms. It sets the main room's lock first, then closes
// whatever door the keeper's flags point to.
engine::Sequence cmpBhv::AfterPlacing() {
    co_await engine::Wait(kAfterPlacing);
    QuonLevelMapper& keeper = Keeper();
    if (mainMap != nullptr) {
        // Three cases: the next campaign was unlocked before, so the room is shown open at once;
        // the last card is now held, so the unlocking is played; or cards are missing and it stays
        // locked. isMainUnlocked is what the tile's AssignedAction and DoorState go by.
        if (IsNextCampaignUnlocked()) {
            mainMap->MainTileUnlocked();
            mainMap->isMainUnlocked = true;
        } else if (CardsLeftToUnlock() <= 0) {
            mainMap->MainTileUnlockingEffects();
            mainMap->isMainUnlocked = true;
        } else {
            mainMap->isMainUnlocked = false;
        }
    }
    // The flag is lowered once handled, so a later visit to the hub does not play the closing
    // again.
    if (keeper.inventoryLoaded) {
        for (cmpTile* room : rooms) {
            if (room->isInventory) room->CloseInventory();
        }
        keeper.inventoryLoaded = false;
    } else if (keeper.factoryLoaded) {
        for (cmpTile* room : rooms) {
            if (room->isFactory) room->CloseFactory();
        }
        keeper.factoryLoaded = false;
    }
    if (keeper.mapL) {
        // A map is known by its name: the description the room holds is the one mapL was set from.
        const std::string played = keeper.mapL->name;
        // The name was copied because the loop goes on after mapL.reset(), which destroys the
        // original. If no room here has that map, mapL stays set.
        for (cmpTile* room : rooms) {
            if (room->map && room->map->mapDescription.name == played) {
                room->CloseDoor();
                keeper.mapL.reset();
            }
        }
    }
}

void cmpBhv::Update() {
    const engine::InputSnapshot& in = input();
    // The options panel gets the keys first. When it takes them the hub's own keys are skipped for
    // this update, so one press cannot act on both.
    if (_optionsMenu != nullptr && _optionsMenu->TakeKeys(in)) return;
    if (in.KeyPressed(engine::Key::Escape)) {
        ShowOptionsMenu();
    } else if (in.KeyPressed(engine::Key::C)) {
        // The key does what a press on the room does, by the same AssignedAction, so flags, door
        // and shade follow the same path.
        for (cmpTile* room : rooms) {
            if (room->isFactory) room->AssignedAction();
        }
    } else if (in.KeyPressed(engine::Key::I)) {
        for (cmpTile* room : rooms) {
            if (room->isInventory) room->AssignedAction();
        }
    }
}

// Hands the panel its way back to the hub before showing it, then makes it the last sibling, after
// the rooms and dialogs.
void cmpBhv::ShowOptionsMenu() {
    if (_optionsMenu == nullptr) return;
    _optionsMenu->hubController = [this] { HideOptionsMenu(); };
    _optionsMenu->ShowMenu();
    _optionsMenu->object().SetAsLastSibling();
}

void cmpBhv::HideOptionsMenu() {
    if (_optionsMenu != nullptr) _optionsMenu->HideMenu();
}

bool cmpBhv::OptionsShown() const { return _optionsMenu != nullptr && Shown(&_optionsMenu->object()); }

void cmpBhv::StartTutorialDialog() {
    if (tutorialDialog == nullptr) return;
    tutorialDialog->SetActive(true);
    tutorialDialog->SetAsLastSibling();
}

// The Yes answer. The blink lasts 1 second and the delay given to the Navigator is 1.5, so the
// blink has time to finish before the story scene.
void cmpBhv::LoadTutorial() {
    Blink(std::string(kBlueLongButtonOpaqueTemplate), tutorialDialogYes, kYesBlinkScale);
    Navigator::Of(engine()).Go(*this, blackShadow, ScreenRequest{kStoryScene, {}}, kTutorialDelay);
}

// The No answer. tutorialTile was set by the tile that opened the question; its entrance is closed
// and the pointer cleared, so a second No finds nothing to close. The dialog stays for half a
// second, so the button's blink can be seen.
void cmpBhv::ResetTutorialDialog() {
    if (tutorialTile != nullptr) {
        tutorialTile->CloseEntrance();
        tutorialTile = nullptr;
    }
    Blink(std::string(kBlueLongButtonTemplate), tutorialDialogNo, kNoBlinkScale);
    StartSequence(HideTutorialDialog());
}

engine::Sequence cmpBhv::HideTutorialDialog() {
    co_await engine::Wait(kTutorialHide);
    engine::SetActive(tutorialDialog, false);
}

void cmpBhv::UnlockShadow() { screens::OpenShade(blackShadow); }

void cmpBhv::LOckShadow() { screens::CloseShade(blackShadow); }

void cmpBhv::ShowDoorMark() {
    if (door1 != nullptr) engine::SetActive(door1->doorMark, true);
}

bool cmpBhv::IsNextCampaignUnlocked() const { return Keeper().IsNextCampaignUnlocked(); }

std::int32_t cmpBhv::CardsLeftToUnlock() { return Keeper().CardsLeftToUnlock(); }

// Builds the text from two sources: the count comes from the keeper, the names from this hub's
// maps. With two cards left it may read "2 key cards missing", then on a new line "held in" and
// the titles separated by commas. The second line is dropped when no room here holds a missing
// card.
std::string cmpBhv::LockedMainMessage() {
    const std::int32_t left = CardsLeftToUnlock();
    std::string text = std::to_string(left) + (left == 1 ? " key card missing" : " key cards missing");
    const QuonLevelMapper& keeper = Keeper();
    std::string holders;
    for (const cmpTile* room : rooms) {
        if (!room->map || room->isMain) continue;
        // A key counts when it belongs to this campaign and is not among those collected. A room
        // is named once however many such keys its map holds.
        const bool holds = std::ranges::any_of(screens::MapKeysHeld(room->map->mapDescription), [&](const MapKey& key) {
            return key.campaign == currentCampaign &&
                   std::ranges::none_of(keeper.totalMapKeys, [&](const MapKey& k) { return k.IsSameKey(key); });
        });
        if (holds) holders += (holders.empty() ? "" : ", ") + room->map->mapDescription.DisplayTitle();
    }
    return holders.empty() ? text : text + "\nheld in " + holders;
}

// Only decoration, so it is skipped when the button, the effects component or the named template
// is missing.
void cmpBhv::Blink(const std::string& vfx, engine::SceneObject* button, float scale) {
    if (button == nullptr || _ninjaPrefabs == nullptr || !engine().templates().Has(vfx)) return;
    _ninjaPrefabs->OneTimeBlinkVFX(vfx, *button, scale, kBlinkSeconds, true);
}

// The hub's state as JSON, with null for an empty message. "options" is present only when all
// three sliders exist, and "exitAsked" can be true only while the panel is shown.
OrderedJson cmpBhv::DumpScreen() const {
    OrderedJson dump;
    dump["campaign"] = currentCampaign;
    OrderedJson list = OrderedJson::array();
    for (const cmpTile* room : rooms) list.push_back(DumpRoom(*room));
    dump["rooms"] = std::move(list);
    const std::string message = _hubMessageDialog != nullptr ? _hubMessageDialog->Shown() : std::string();
    dump["message"] = message.empty() ? OrderedJson(nullptr) : OrderedJson(message);
    dump["notice"] = screens::NoticeDump(saveNotice);
    dump["doorMark"] = door1 != nullptr && Shown(door1->doorMark);
    dump["optionsOpen"] = OptionsShown();
    dump["exitAsked"] = OptionsShown() && _optionsMenu->ExitAsked();
    if (_optionsMenu != nullptr && _optionsMenu->musicSlider != nullptr && _optionsMenu->sfxSlider != nullptr &&
        _optionsMenu->gSpeedSlider != nullptr) {
        dump["options"] = {{"music", _optionsMenu->musicSlider->value()},
                           {"effects", _optionsMenu->sfxSlider->value()},
                           {"speed", _optionsMenu->gSpeedSlider->value()},
                           {"fullscreen", engine().fullscreen()}};
    }
    dump["tutorialDialogOpen"] = Shown(tutorialDialog);
    dump["inboxLit"] = inbox != nullptr && inbox->lit();
    return dump;
}

}  // namespace quon
