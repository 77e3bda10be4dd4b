// Every authored text laid out in the box its screen gives it in a 1280×720, a 1920×1080 and a
// portrait 800×1280 window, measured with the shipped font the way the window draws it: a text
// whose lines are taller or wider than its box runs over what lies beside it. A failure names
// where the text was authored.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../game/screen_flow.hpp"
#include "engine/canvas.hpp"
#include "engine/data_folder.hpp"
#include "engine/render_list.hpp"
#include "engine/text_wrap.hpp"
#include "frontend/font_locator.hpp"
#include "frontend/sdl_handles.hpp"
#include "frontend/text_cache.hpp"
#include "mission/mission_aids.hpp"
#include "mission/mission_scene.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "progress/custom_maps.hpp"
#include "rules/mission_rules.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

namespace fs = std::filesystem;

// Every string of every content file, by its text (line breaks read as spaces): "file#/json/pointer".
std::map<std::string, std::string> AuthoredTexts() {
    std::map<std::string, std::string> where;
    const fs::path root = QUON_SOURCE_DIR "/content";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        const std::string file = fs::relative(entry.path(), root.parent_path()).string();
        const nlohmann::json flat = doc.flatten();
        for (const auto& [pointer, value] : flat.items()) {
            if (!value.is_string()) continue;
            std::string text = value.get<std::string>();
            std::replace(text.begin(), text.end(), '\n', ' ');
            where.emplace(std::move(text), file + "#" + pointer);
        }
    }
    return where;
}

// The first ` NAME="number"` attribute of an SVG's head: its root's size.
std::optional<float> SvgSize(const std::string& head, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t at = head.find(key);
    if (at == std::string::npos) return std::nullopt;
    const char* first = head.data() + at + key.size();
    float value = 0;
    const auto [end, error] = std::from_chars(first, head.data() + head.size(), value);
    if (error != std::errc() || end == first || *end != '"') return std::nullopt;
    return value;
}

// Where a sprite is drawn in its box: all of it, or kept to its own shape (its SVG's width and
// height), centred.
engine::Rect Drawn(const engine::SpriteLook& look, const engine::Rect& box) {
    if (!look.preserveAspect) return box;
    std::ifstream in(QUON_SOURCE_DIR "/content/sprites/" + look.name + ".svg");
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const std::optional<float> w = SvgSize(head, "width"), h = SvgSize(head, "height");
    if (!w || !h || *h <= 0) return box;
    const float aspect = *w / *h;
    const float width = std::min(box.width, box.height * aspect), height = width / aspect;
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

class TextFitTest : public ScreenFlowTest, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    TextFitTest() : ScreenFlowTest({.seed = 5, .size = GetParam()}) {}

    void SetUp() override {
        ScreenFlowTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const auto path = frontend::LocateFont("");
        ASSERT_TRUE(path.has_value());
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        text_.emplace(renderer_.get(), *path);
        authored_ = AuthoredTexts();
        keeper().tutorialSteps.assign(QuonLevelMapper::kTutorialStepCount, true);
    }
    void TearDown() override {
        text_.reset();
        renderer_.reset();
        TTF_Quit();
        ScreenFlowTest::TearDown();
    }

    // Where a shown text was authored: the content string it is (a screen may break it into
    // lines or cut it short with "..."), or the longest one it holds.
    std::string Source(const std::string& shown) const {
        std::string text = shown;
        std::replace(text.begin(), text.end(), '\n', ' ');
        if (const auto found = authored_.find(text); found != authored_.end()) return found->second;
        const std::string cut = text.ends_with("...") ? text.substr(0, text.size() - 3) : "";
        std::string best;
        std::size_t longest = 0;
        for (const auto& [authored, where] : authored_) {
            if (!cut.empty() && authored.starts_with(cut)) return where;
            if (authored.size() > longest && authored.size() >= 12 && text.find(authored) != std::string::npos) {
                longest = authored.size();
                best = where;
            }
        }
        return best.empty() ? "(built by the screen)" : best;
    }

    // Each text the screen shows now (only those of `within`, when given: a page over the board),
    // laid out as the window lays it out; `screen` names the screen.
    void ExpectShownTextsFit(const std::string& screen, const engine::SceneObject* within = nullptr) {
        const std::string where = screen + " at " + std::to_string(static_cast<int>(GetParam().x)) + "x" +
                                  std::to_string(static_cast<int>(GetParam().y));
        std::vector<std::pair<std::string, engine::Rect>> drawn;  // each text's letters, as placed
        std::vector<engine::Rect> pictures;                        // a page's picture, beside its text
        for (const engine::CanvasDrawItem& item : engine::CollectCanvasDrawList(game->engine())) {
            if (item.kind == engine::LookKind::Sprite && item.object->name() == "picture") {
                pictures.push_back(Drawn(*item.object->sprite, item.screenRect));
            }
            if (item.kind != engine::LookKind::Text || !item.object->text) continue;
            const engine::TextLook& look = *item.object->text;
            if (look.text.empty() || item.tint.a <= 0) continue;
            if (within != nullptr && !item.object->IsChildOf(*within)) continue;
            const engine::Rect box = item.screenRect;
            // The same text in another box (a list entry and its page's title) is another fit.
            const bool seen = !checked_.insert(where + "\n" + look.text + "\n" + std::to_string(box.width) + "x" +
                                               std::to_string(box.height)).second;
            const auto* canvas = item.object->GetComponentInParent<engine::Canvas>();
            const int wrap = static_cast<int>(box.width);
            int pixels = static_cast<int>(std::lround(look.fontSize * canvas->scaleFactor()));
            if (look.shrinkToFit) pixels = text_->FitSize(look.text, pixels, wrap, box.height);
            const frontend::TextExtent extent = text_->Measure(look.text, pixels, wrap);
            if (extent.lines == 0) continue;
            const int widest = extent.w;
            const float over = static_cast<float>(extent.h) - box.height;
            // Placed as the window places it: in the box by its alignment, centred up and down.
            float x = box.x + (box.width - static_cast<float>(widest)) / 2;
            if (look.align == engine::TextAlign::Left) x = box.x;
            if (look.align == engine::TextAlign::Right) x = box.x + box.width - static_cast<float>(widest);
            drawn.emplace_back(look.text, engine::Rect{x, box.y + (box.height - static_cast<float>(extent.h)) / 2,
                                                       static_cast<float>(widest), static_cast<float>(extent.h)});
            if (seen) continue;
            EXPECT_LE(over, 0.5f) << where << ": " << Source(look.text) << " (\"" << look.text.substr(0, 40)
                                  << "...\") in " << extent.lines << " lines overflows its " << box.width << "x"
                                  << box.height << " box by " << over << " px";
            EXPECT_LE(static_cast<float>(widest), box.width + 0.5f) << where << ": " << Source(look.text);
        }
        for (const auto& [text, a] : drawn) {
            for (const engine::Rect& b : pictures) {
                const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                EXPECT_FALSE(across > 1 && down > 1) << where << ": " << Source(text) << " (\"" << text.substr(0, 40)
                                                      << "...\") runs " << across << " px over its picture";
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const engine::Rect& a = drawn[i].second;
                const engine::Rect& b = drawn[j].second;
                const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                if (!checked_.insert(where + "\n" + drawn[i].first + "\n" + drawn[j].first).second) continue;
                EXPECT_FALSE(across > 1 && down > 1)
                    << where << ": " << Source(drawn[i].first) << " (\"" << drawn[i].first.substr(0, 40)
                    << "...\") and " << Source(drawn[j].first) << " (\"" << drawn[j].first.substr(0, 40)
                    << "...\") overlap by " << down << " px";
            }
        }
    }

    frontend::SurfacePtr surface_;
    frontend::RendererPtr renderer_;
    std::optional<frontend::TextCache> text_;
    std::map<std::string, std::string> authored_;
    std::set<std::string> checked_;
};

TEST_P(TextFitTest, LevelListsHubsAndBriefings) {
    for (int campaign = 1; campaign <= 2; ++campaign) {
        keeper().campaignToLoad = campaign;
        Open(kLevelListScene);
        ExpectShownTextsFit("level list " + std::to_string(campaign));
    }
    for (int hub = 1; hub <= 7; ++hub) {
        char scene[8];
        std::snprintf(scene, sizeof scene, "cmp%02d", hub);
        Open(scene);
        ExpectShownTextsFit(scene);
    }
    for (const auto& entry : fs::directory_iterator(QUON_SOURCE_DIR "/content/maps")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".solutions.json")) continue;
        ContentErrors errors;
        keeper().mapL = game->content().LoadMapFile(entry.path(), errors);
        ASSERT_TRUE(keeper().mapL) << name;
        keeper().expectMapToLoad = true;
        Open(kBriefingScene);
        ExpectShownTextsFit("briefing of " + name);
    }
}

// The pages a mission opens over its board (every note a terminal holds, every help page) and
// the longest messages over the hero, which must stay within the board's view.
TEST_P(TextFitTest, MissionPagesAndHeroMessages) {
    ContentErrors errors;
    keeper().mapL = game->content().LoadMapFile(QUON_SOURCE_DIR "/content/maps/reactor.json", errors);
    ASSERT_TRUE(keeper().mapL);
    Open(kMissionScene);
    NinjaController* mission = game->engine().FindComponent<NinjaController>();
    ASSERT_NE(mission, nullptr);
    game->RunFor(1.0);
    const NoteCatalogue& notes = game->content().Notes();
    MissionDialogs& dialogs = mission->dialogs;
    // Each page opened over the board, measured, and closed again.
    const auto showEach = [&](std::initializer_list<const std::vector<NoteRef>*> lists, const char* kind, auto open,
                              const engine::SceneObject* dialog) {
        for (const auto* list : lists) {
            for (const NoteRef& note : *list) {
                (dialogs.*open)(note);
                game->RunFor(0.5);
                ExpectShownTextsFit(std::string("mission ") + kind + " " + std::to_string(note->ID), dialog);
                dialogs.ClosePages();
                game->RunFor(0.7);
            }
        }
    };
    showEach({&notes.story, &notes.tovinNotes}, "note", &MissionDialogs::NoteDialog, dialogs.noteDialog);
    showEach({&notes.deviceHelp, &notes.droidHelp, &notes.droidHelpAdd}, "help page", &MissionDialogs::DeviceHelpDialog,
             dialogs.deviceHelpDialog);
    // The turn count against par, with the longest figures a run can show, stays on one line
    // (measured at once: the next frame writes the real count back).
    if (const auto* aids = mission->object().GetComponent<MissionAids>()) {
        engine::SetText(aids->turnsLabel, "Turn 199 / par 99");
        ExpectShownTextsFit("mission turn count", aids->turnsLabel->parent());
    } else {
        ADD_FAILURE() << "the mission has no turn count";
    }
    const engine::Rect view = game->engine().viewport();
    const float perUnit = mission->cameraRig.mainCamera->view().pixelsPerUnit();
    for (const std::string_view message : {kExitUnlockedMessage, kAlarmsMessage, kCollisionMessage}) {
        mission->boardView.ninjaHero()->PlayGoldMessage(std::string(message));
        const engine::SceneObject& text = *mission->boardView.ninjaHero()->_playMessageText;
        const int pixels = static_cast<int>(
            std::lround(text.text->fontSize / 100 * std::abs(text.worldScale().y) * perUnit));
        const frontend::TextExtent extent = text_->Measure(std::string(message), pixels, 0);
        EXPECT_LE(static_cast<float>(extent.w), view.width)
            << "\"" << message << "\" over the hero is wider than the board's view at " << GetParam().x << "x"
            << GetParam().y;
    }
}

TEST_P(TextFitTest, RecordsPagesAndStorySlides) {
    std::vector<std::int32_t> every(1000);
    for (std::int32_t i = 0; i < 1000; ++i) every[static_cast<std::size_t>(i)] = i;
    for (const char* section : {"story", "notes", "gadgets", "security"}) {
        const auto openSection = [&] {
            keeper().TovinNotesID = every;
            keeper().DeviceHelpID = every;
            keeper().DroidHelpID = every;
            keeper().ScenarioNote = 1000;
            Open(kRecordsScene);
            return Play(std::string("press:") + section)["screen"];
        };
        const std::size_t count = openSection()["entries"].size();
        EXPECT_GT(count, 0u) << section;
        for (std::size_t i = 0; i < count; ++i) {
            Json screen = openSection();
            // The list scrolls: pull it until the entry is in view.
            for (int pull = 0; pull < 20; ++pull) {
                const Json& shown = screen["shownEntries"];
                const std::size_t first = shown.front(), last = shown.back();
                if (i >= first && i <= last) break;
                const std::string a = "entry_" + std::to_string(first), b = "entry_" + std::to_string(last);
                screen = Play("drag:" + (i < first ? a + ">" + b : b + ">" + a))["screen"];
            }
            Play("press:entry_" + std::to_string(i));
            ExpectShownTextsFit(std::string("records ") + section + " " + std::to_string(i));
        }
    }
    Open(kStoryScene);
    for (int slide = 0; slide < 12 && Scene() == kStoryScene; ++slide) {
        ExpectShownTextsFit("story slide " + std::to_string(slide));
        Play("press:next");
    }
}

std::string SizeName(const ::testing::TestParamInfo<engine::Vec2>& info) {
    return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
}

// The map editor with the map's fields, and each kind's properties, in its panel; the custom
// maps list with a map and a broken file.
TEST_P(TextFitTest, MapEditorAndCustomMaps) {
    Open(kMapEditorScene);
    ExpectShownTextsFit("map editor");
    for (const char* kind : {"hero", "exit", "robot", "turret", "mine", "droidRadar", "card", "trap", "train", "linecard"}) {
        const std::string placed = Play(std::string("press:palette_") + kind + " press:cell_3.3 press:palette_" + kind)["scene"];
        ASSERT_EQ(placed, kMapEditorScene) << kind;
        ExpectShownTextsFit(std::string("map editor with a ") + kind + " selected");
        Play("press:undo");
    }
    auto put = [this](const std::string& name, const std::string& text) {
        ASSERT_TRUE(CustomMapsFolder(game->engine().dataFolder())->Write(name, engine::Bytes(text.begin(), text.end())));
    };
    std::ifstream reactor(QUON_SOURCE_DIR "/content/maps/reactor.json");
    put("reactor.json", std::string(std::istreambuf_iterator<char>(reactor), {}));
    put("broken.json", R"({"name": 5})");
    Open(kCustomMapsScene);
    ExpectShownTextsFit("custom maps");
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest,
                         ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{1920, 1080}, engine::Vec2{800, 1280}),
                         SizeName);

}  // namespace
}  // namespace quon::test
