#pragma once

// The records viewer ("NinjaInfo"): the story notes, the collected author notes, the device
// help pages and the droid help pages the missions have revealed. Four section tabs, a
// scrolling list of entries on the left, the chosen entry on the right: a note's title, text
// and picture, or a help page with its link to the factory.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene_object.hpp"
#include "content/note.hpp"
#include "screens/screen_kit.hpp"
#include "screens/scroll_list.hpp"

namespace quon {

class QuonLevelMapper;
class NinjaInfo;

// One entry of the list.
class InfoButton : public engine::Component {
public:
    std::string ButtonName;
    std::string ButtonText;
    std::string ButtonLongName;
    std::string ButtonImage;
    bool isSpecial = false;
    bool isDeviceHelp = false;
    std::string deviceHelp;  // the help page template
    NinjaInfo* _NinjaInfo = nullptr;
    engine::SceneObject* nameUI = nullptr;
    engine::SceneObject* arrow = nullptr;
    engine::Color activeColor;
    engine::Color passiveColor;

    void SelectButton();
    void DeselectButton();
    // The entry's press: selects it and shows what it holds.
    void ShowNoteText();

protected:
    void Start() override;
};

// On a help page: the way to the factory, where the device can be built.
class DeviceHelp : public engine::Component {
public:
    engine::SceneObject* CraftLink = nullptr;
    bool isActive = true;
    engine::SceneObject* shade = nullptr;

    void SetGadgetActive(bool active);
    void LoadFactory();

protected:
    void Start() override;
};

class NinjaInfo : public screens::ScreenState {
public:
    enum class Section { none, story, notes, gadgets, security };

    engine::SceneObject* storyLink = nullptr;
    engine::SceneObject* notesLink = nullptr;
    engine::SceneObject* deviceLink = nullptr;
    engine::SceneObject* securityLink = nullptr;
    engine::SceneObject* storyBtnText = nullptr;
    engine::SceneObject* noteBtnText = nullptr;
    engine::SceneObject* gadgetsBtnText = nullptr;
    engine::SceneObject* securityBtnText = nullptr;
    engine::Color activeColor = engine::Color::FromHex("#38e0ff");
    engine::Color passiveColor = engine::Color::FromHex("#8c98ad");
    screens::ScrollList* list = nullptr;  // the entries
    std::int32_t lastPos = 0;
    engine::SceneObject* mainTitle = nullptr;
    engine::SceneObject* mainText = nullptr;
    engine::SceneObject* mainImage = nullptr;
    engine::SceneObject* goContainer = nullptr;
    engine::SceneObject* goObject = nullptr;
    std::vector<InfoButton*> activeButtons;
    InfoButton* lastActiveButton = nullptr;
    engine::SceneObject* blackShadow = nullptr;
    engine::SceneObject* BackButton = nullptr;
    std::string blinkEffect = "BlueLongButton";
    QuonLevelMapper* levelMapper = nullptr;

    static constexpr const char* kNoData = "< no data >";
    static constexpr const char* kRecordingSoon = "< recording will start automatically>";

    void ShowStory(bool first);
    void ShowTovinNotes();
    void ShowDeviceHelp(bool blink);
    void ShowDroidHelp(bool blink);
    void SetMainText(const std::string& text, bool special);
    void SetMainTitle(const std::string& text);
    void SetMainImage(const std::string& img);
    void SetDeviceHelpObject(const std::string& helpTemplate);
    void BackToLevels();
    void UnlockShadow();
    void LockShadow();

    Section section() const { return section_; }

    // {"section", "entries": [{"name", "special"}], "selected", "title", "text", "textColor",
    //  "helpPage", "factoryLink", "lastPos", "scroll", "shownEntries", "more": {"above", "below"}}
    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool leaving_ = false;
    void OpenSection(Section section, engine::SceneObject* button, bool blink);
    void ClearEntries();
    InfoButton& AddEntry(const Note& note, const std::string& name, float x);
    // Shows the last entry when the section has something the missions recorded.
    void SelectLast(bool recorded);
    void ShowEmpty();
    void ShowMain(bool on);
    void ScrollToLast();

    Section section_ = Section::none;
    engine::SequenceId scrolling_ = 0;
};

void BuildRecordsViewer(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
