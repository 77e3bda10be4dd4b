// The first screen: reads the saved game and the settings, then leads into the game.

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "progress/options_menu.hpp"
#include "screens/options_panel.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"
#include "screens/start_flow.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

constexpr double kLeaveDelay = 0.5;
constexpr engine::Color kTitle{0.55f, 0.95f, 1, 1};

bool StartKeyPressed(const engine::InputSnapshot& input) {
    using engine::Key;
    return input.KeyPressed(Key::Space) || input.KeyPressed(Key::Return) || input.KeyPressed(Key::KeypadEnter) ||
           input.KeyPressed(Key::Escape);
}

// The names go into the dump; the return after the switch covers a value outside the enum.
const char* SaveStateName(Splash::SaveState state) {
    switch (state) {
        case Splash::SaveState::none: return "none";
        case Splash::SaveState::read: return "read";
        case Splash::SaveState::damaged: return "damaged";
    }
    return "none";
}

}  // namespace

// A missing save and a save whose tutorial is not passed both count as a first run.
bool Splash::FirstRun(const QuonLevelMapper& keeper) { return !keeper.gameSave || !keeper.gameSave->IsTutorialPassed; }

// The clamp keeps an out-of-range campaign from naming a hub that does not exist: a lastCampaign
// of 0 leads to campaign 1's hub.
std::string Splash::StartScene(const QuonLevelMapper& keeper) {
    if (FirstRun(keeper)) return kStoryScene;
    return QuonLevelMapper::HubScene(std::clamp(keeper.lastCampaign, 1, QuonLevelMapper::kCampaignCount));
}

// Order matters here: the keeper comes first because everything below goes through it, and the
// save is read before FirstRun decides which buttons show.
void Splash::Start() {
    levelMapper = &QuonLevelMapper::Create(engine());
    // Read once per run: a splash shown again (back from the campaign list) keeps the progress
    // made since, and tells of a damaged save again. The screens after it need not.
    const QuonLevelMapper::SaveReadState& read = levelMapper->ReadSaveAtStart();
    levelMapper->TakeSaveNotice();
    // Damaged is tested before found, so a save that was found but could not be read is reported
    // as damaged.
    saveState_ = read.damaged ? SaveState::damaged : read.found ? SaveState::read : SaveState::none;
    message_ = read.damaged ? QuonLevelMapper::DamagedSaveMessage(read) : std::string();
    screens::ShowNotice(saveMessage, message_);
    // The lists would mark the tutorial passed before it was played.
    engine::SetActive(campaignsButton, !FirstRun(*levelMapper));
    engine::SetActive(menuButton, !FirstRun(*levelMapper));
    levelMapper->LoadSoundVolumes();
    levelMapper->StartTutorialMusic();
    LoadGameSpeed();
    // The panel read the settings when it was made; it waits hidden for the gear.
    if (options != nullptr) options->object().SetActive(false);
}

void Splash::Update() {
    // The options panel gets the keys first. Without the early return, an Escape it took would
    // also count as a start key in the same frame and begin the game.
    if (options != nullptr && options->TakeKeys(input())) return;
    if (StartKeyPressed(input())) StartGame();
}

void Splash::LoadGameSpeed() { levelMapper->LoadGameSpeed(); }

// Leaves for the story or the current hub. The three ways out share leaving_, which none of them
// clears, so the first one chosen wins and a second press during the delay does nothing. It needs
// the levelMapper that Start sets.
void Splash::StartGame() {
    if (leaving_) return;
    leaving_ = true;
    // With no save read, an empty one is created in memory so the next scene has a gameSave to
    // work on; nothing is written to disk here.
    if (!levelMapper->gameSave) levelMapper->gameSave.emplace();
    screens::LeaveFor(*this, blackShadow, StartScene(*levelMapper), kLeaveDelay);
}

// Goes through the Navigator, unlike the other two exits, because the campaign list needs a return
// scene: its Back then leads to this splash.
void Splash::OpenCampaigns() {
    if (leaving_) return;
    leaving_ = true;
    Navigator::Of(engine()).Go(*this, blackShadow, {kCampaignListScene, kSplashScene}, kLeaveDelay);
}

void Splash::OpenMenu() {
    if (leaving_) return;
    leaving_ = true;
    screens::LeaveFor(*this, blackShadow, kStartMenuScene, kLeaveDelay);
}

void Splash::OpenOptions() {
    // Once leaving has begun the panel stays shut, so it cannot open under the closing shade.
    if (leaving_ || options == nullptr) return;
    options->ShowMenu();
}

nlohmann::ordered_json Splash::DumpScreen() const {
    nlohmann::ordered_json dump;
    dump["save"] = SaveStateName(saveState_);
    // A default-made json value is null, so an empty message dumps as null and not as "".
    dump["message"] = message_.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(message_);
    // Worked out afresh for each dump, so it follows the keeper's present state; it is null until
    // Start has found the keeper.
    dump["next"] = levelMapper != nullptr ? nlohmann::ordered_json(StartScene(*levelMapper)) : nlohmann::ordered_json();
    dump["optionsOpen"] = options != nullptr && options->Shown();
    return dump;
}

// Builds the widgets from back to front, since later ones are drawn over earlier ones. The Splash
// component is added early so the button callbacks can refer to it; it sits on the canvas, their
// parent, and so lives as long as they do. The arrangement is chosen once, here, and a later
// resize does not swap it.
void BuildSplashScene(engine::Engine& engine, SceneObject& root) {
    // Portrait: the title lower and the three buttons stacked under it.
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    screens::Widget(canvas, "Background", screens::BackdropRect(portrait), "title_back");
    Splash& splash = canvas.AddComponent<Splash>();

    const float top = portrait ? -400 : -200;  // the title's place under the canvas's top
    const float width = portrait ? 1000 : 1400;
    screens::Label(canvas, "Title", RectTransform::At({0.5f, 1}, {width, 220}, {0, top}), "QUON", 190,
                   engine::TextAlign::Center, kTitle);
    // Placed relative to the title, so both move together: at -330 in landscape and -530 in
    // portrait.
    screens::Label(canvas, "Subtitle", RectTransform::At({0.5f, 1}, {width, 60}, {0, top - 130}),
                   "one sleeper awake on a craft of watching machines", screens::look::kBodyFont,
                   engine::TextAlign::Center, screens::look::kDimText);

    screens::TextButton(canvas, "start", portrait ? RectTransform::At({0.5f, 0.5f}, {620, 140}, {0, -60})
                                                  : RectTransform::At({0.5f, 0.5f}, {520, 120}, {0, -70}),
                        "START", [&splash] { splash.StartGame(); }, screens::ButtonStyle::main);
    // In landscape this and the start menu button stand side by side: 560 between them less a
    // width of 520 leaves a gap of 40. In portrait they are stacked 140 apart, and a height of 110
    // leaves 30.
    splash.campaignsButton = &screens::TextButton(canvas, "campaigns",
                        portrait ? RectTransform::At({0.5f, 0.5f}, {620, 110}, {0, -240})
                                 : RectTransform::At({0.5f, 0.5f}, {520, 100}, {-280, -220}),
                        "SECTORS", [&splash] { splash.OpenCampaigns(); });
    splash.menuButton = &screens::TextButton(canvas, "menu",
                        portrait ? RectTransform::At({0.5f, 0.5f}, {620, 110}, {0, -380})
                                 : RectTransform::At({0.5f, 0.5f}, {520, 100}, {280, -220}),
                        "START MENU", [&splash] { splash.OpenMenu(); });
    screens::Label(canvas, "Hint", RectTransform::At({0.5f, 0}, {portrait ? 1000.0f : 1200.0f, 50}, {0, 60}),
                   "Space or Return to start", screens::look::kSmallFont, engine::TextAlign::Center,
                   screens::look::kDimText);

    // The gear in the corner, as on the hub's display.
    screens::IconButton(canvas, "options", RectTransform::At({1, 1}, {110, 110}, {-40, -40}, {1, 1}), "hub_gear",
                        [&splash] { splash.OpenOptions(); });
    // Added after the buttons so that the open panel covers them.
    splash.options = &BuildOptionsPanel(canvas);
    splash.saveMessage = &screens::Notice(canvas, "SaveMessage", RectTransform::At({0.5f, 1}, {portrait ? 1000.0f : 1500.0f, 120}, {0, top - 260}));
    // Must stay the last widget added: it has to cover the panel and the notice too, and take the
    // pointer from them once it closes.
    splash.blackShadow = &screens::AddShade(canvas);
}

}  // namespace quon
