// The start menu: a new game, or a campaign and a save slot to go on from.

#include <string>

#include "engine/engine.hpp"
#include "screens/screen_scenes.hpp"
#include "screens/start_flow.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

constexpr double kLeaveDelay = 0.5;
constexpr engine::Vec2 kCampaignButton{420, 90};
// The campaign column starts here and runs down by kRow. The save slots stand 4 * 110 = 440 to its
// right, so with buttons 420 wide a gap of 20 is left between the two columns.
constexpr engine::Vec2 kFirstCampaign{-420, 330};  // from the canvas centre
// On a portrait canvas the campaigns and the save slots beside them both fit its width.
constexpr engine::Vec2 kFirstCampaignPortrait{-230, 330};

}  // namespace

// The zero is a fixed character, not padding: campaign 2, slot 3 gives "Camp2 Save 03". Two digits
// hold as long as kSaveSlots stays at ten or fewer.
std::string StartScreen::SaveSlotLabel(std::int32_t campaignId, std::size_t slot) {
    return "Camp" + std::to_string(campaignId) + " Save 0" + std::to_string(slot);
}

// The scene builder leaves the campaign buttons active, so hiding the list here brings the menu to
// its first state.
void StartScreen::Start() { CampaignListHide(); }

void StartScreen::Update() {
    // A key the question has taken ends the frame's handling, so one Escape can't both answer it
    // and go back a level.
    if (exitQuestion != nullptr && exitQuestion->AnswerKeys()) return;
    if (screens::BackKeyPressed(input())) Back();
}

void StartScreen::CampaignListHide() {
    // Slots stand beside the campaign column, so they must go whenever it is hidden.
    DestroySaveButtons();
    for (SceneObject* button : campaigns) button->SetActive(false);
    engine::SetActive(selectCampaign, true);
    engine::SetActive(casualGame, true);
    engine::SetActive(mapEditor, true);
    engine::SetActive(customMaps, true);
    listShown_ = false;
}

void StartScreen::CampaignListShow() {
    for (SceneObject* button : campaigns) button->SetActive(true);
    engine::SetActive(selectCampaign, false);
    engine::SetActive(casualGame, false);
    engine::SetActive(mapEditor, false);
    engine::SetActive(customMaps, false);
    listShown_ = true;
}

void StartScreen::LoadSaveButtons(std::int32_t campaignId) {
    // This has to come before campaign_ is set, because it resets campaign_ to 0. It also replaces
    // the slots of a campaign pressed earlier instead of stacking new ones over them.
    DestroySaveButtons();
    campaign_ = campaignId;
    if (campaigns.empty() || canvas == nullptr) return;
    // A copy of button 0's rectangle, whichever campaign was pressed, so the slots keep its size
    // and anchor and don't move between campaigns.
    const RectTransform first = *campaigns.front()->rect;
    for (std::size_t k = 0; k < kSaveSlots; ++k) {
        RectTransform at = first;
        // On a landscape canvas x is -420 + 440 = 20, and y runs 330, 220, 110, 0, -110 for slots
        // 0 to 4.
        at.position = {first.position.x + kSlotsRight * kRow, first.position.y - static_cast<float>(k) * kRow};
        SceneObject& slot = screens::TextButton(*canvas, "save " + std::to_string(k), at, SaveSlotLabel(campaignId, k),
                                                [this] { StartGame(); }, screens::ButtonStyle::entry);
        saveButtons.push_back(&slot);
    }
    // The slots were just added to the canvas after the shade, so it is moved to the end again to
    // stay over them.
    if (blackShadow != nullptr) blackShadow->SetAsLastSibling();
}

void StartScreen::DestroySaveButtons() {
    for (SceneObject* button : saveButtons) button->Destroy();
    // Back and DumpScreen read this list, so it must not keep pointers to destroyed buttons.
    saveButtons.clear();
    campaign_ = 0;
}

void StartScreen::BackFromSaves() { DestroySaveButtons(); }

void StartScreen::Back() {
    // The slots are tested first because listShown_ is still true while they are up; each call
    // goes back one level.
    if (!saveButtons.empty()) {
        BackFromSaves();
    } else if (listShown_) {
        CampaignListHide();
    } else {
        Leave(kSplashScene);
    }
}

void StartScreen::NewCampaign() { Leave(kNewGameScene); }

void StartScreen::StartGame() { Leave(kContinueGameScene); }

void StartScreen::OpenMapEditor() { Leave(kMapEditorScene); }

void StartScreen::LeaveGame() {
    if (exitQuestion != nullptr) exitQuestion->Ask();
}

void StartScreen::OpenCustomMaps() { Leave(kCustomMapsScene); }

void StartScreen::Leave(const char* scene) {
    // The first request wins: leaving_ is never reset, so a press made during the delay can't
    // start a second scene change.
    if (leaving_) return;
    leaving_ = true;
    screens::LeaveFor(*this, blackShadow, scene, kLeaveDelay);
}

nlohmann::ordered_json StartScreen::DumpScreen() const {
    nlohmann::ordered_json dump;
    dump["campaignList"] = listShown_;
    // Campaigns count from 1, so 0 means none chosen and is written as null.
    dump["campaign"] = campaign_ > 0 ? nlohmann::ordered_json(campaign_) : nlohmann::ordered_json();
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const SceneObject* slot : saveButtons) slots.push_back(slot->FindChild("label")->text->text);
    dump["saveSlots"] = slots;
    dump["exitAsked"] = exitQuestion != nullptr && exitQuestion->Asked();
    return dump;
}

void StartMenuGame::Start() {
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    if (fromTheStart) {
        engine().scenes().LoadScene(kStoryScene);
        return;
    }
    // Only a missing save is created; an existing one keeps its progress. The branch above returns
    // before this and leaves the save as it is.
    if (!keeper.gameSave) keeper.gameSave.emplace();
    engine().scenes().LoadScene(Splash::StartScene(keeper));
}

void BuildStartMenuScene(engine::Engine& engine, SceneObject& root) {
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    screens::Widget(canvas, "Background", screens::BackdropRect(portrait), "story_back");
    StartScreen& menu = canvas.AddComponent<StartScreen>();
    menu.canvas = &canvas;
    screens::Label(canvas, "Title", RectTransform::At({0.5f, 1}, {1400, 120}, {0, -110}), "START MENU",
                   screens::look::kTitleFont, engine::TextAlign::Center, screens::look::kText);

    menu.selectCampaign = &screens::TextButton(canvas, "select campaign", RectTransform::At({0.5f, 0.5f}, {560, 110}, {0, 70}),
                                               "CHOOSE A SECTOR", [&menu] { menu.CampaignListShow(); });
    menu.casualGame = &screens::TextButton(canvas, "casual game", RectTransform::At({0.5f, 0.5f}, {560, 110}, {0, -80}),
                                           "NEW GAME", [&menu] { menu.NewCampaign(); });
    menu.mapEditor = &screens::TextButton(canvas, "map editor", RectTransform::At({0.5f, 0.5f}, {560, 110}, {0, -230}),
                                          "MAP EDITOR", [&menu] { menu.OpenMapEditor(); });
    menu.customMaps = &screens::TextButton(canvas, "custom maps", RectTransform::At({0.5f, 0.5f}, {560, 110}, {0, -380}),
                                           "CUSTOM MAPS", [&menu] { menu.OpenCustomMaps(); });
    // Campaign c sits at index c - 1 in the list and c - 1 rows down: campaign 3 is at y 330 - 220
    // = 110. The handler copies c, since the loop variable is gone by the time of a press.
    for (std::int32_t c = 1; c <= QuonLevelMapper::kCampaignCount; ++c) {
        const engine::Vec2 first = portrait ? kFirstCampaignPortrait : kFirstCampaign;
        const RectTransform at = RectTransform::At({0.5f, 0.5f}, kCampaignButton,
                                                   {first.x, first.y - static_cast<float>(c - 1) * StartScreen::kRow});
        menu.campaigns.push_back(&screens::TextButton(canvas, "campaign " + std::to_string(c), at,
                                                      "Sector " + std::to_string(c),
                                                      [&menu, c] { menu.LoadSaveButtons(c); }, screens::ButtonStyle::entry));
    }
    menu.back = &screens::TextButton(canvas, "back", RectTransform::At({0, 0}, {300, 100}, {210, 80}), "BACK",
                                     [&menu] { menu.Back(); });
    screens::TextButton(canvas, "exit", RectTransform::At({1, 0}, {300, 100}, {-210, 80}), "EXIT GAME",
                        [&menu] { menu.LeaveGame(); }, screens::ButtonStyle::danger);
    menu.exitQuestion = &screens::ExitQuestionOver(canvas);
    // Added last, so the shade covers the buttons and the exit question.
    menu.blackShadow = &screens::AddShade(canvas);
}

void BuildNewGameScene(engine::Engine&, SceneObject& root) {
    // Start chooses its scene by this flag, so it must be set before Start runs.
    root.AddChild("NewGame").AddComponent<StartMenuGame>().fromTheStart = true;
}

void BuildContinueGameScene(engine::Engine&, SceneObject& root) {
    root.AddChild("ContinueGame").AddComponent<StartMenuGame>();
}

}  // namespace quon
