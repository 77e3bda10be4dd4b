/*
 * Builds the records scene and runs it. Opening a section through its tab empties the list, adds
 * one row per note the keeper has counted or listed by ID, chooses a row and schedules a scroll.
 * Choosing a row fills the main panel: either title, text and picture, or a help page made from a
 * template. The rows, activeButtons and the list's row numbers share one index, and
 * lastActiveButton points at the chosen row. OpenSection has to run before rows are added, and the
 * row count goes to the list only after the last one.
 */
#include "screens/records_viewer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/engine.hpp"
#include "engine/sequence.hpp"
#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/colour_text.hpp"
#include "screens/press_effect.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using OrderedJson = nlohmann::ordered_json;

// Seconds between the start of the closing shade and the load of the next scene.
constexpr double kBackDelay = 0.4;
constexpr double kScrollDelay = 0.1;
constexpr float kBlinkSeconds = 1;
constexpr float kMainTextSize = 34;
// Ten more than an entry's height of 70, so neighbouring rows keep a gap of 10.
constexpr float kRowHeight = 80;  // one entry below the last
constexpr float kRowTop = 45;     // the first entry's centre below the list's top
constexpr engine::Vec2 kEntrySize{500, 70};
// The page's container is placed at the negated offset, (100, 50), so a page put at (-100, -50)
// inside it comes out on the panel's centre. Change the value only here, as both places read it.
constexpr engine::Vec2 kHelpPageOffset{-100, -50};
constexpr Color kSpecial = Color::Rgb8(255, 214, 90);
constexpr Color kSpecialPassive = Color::Rgb8(200, 170, 90);

// A catalogue by ID, for a section that looks up every ID a keeper's list holds; the first
// note of an ID stands for it.
class NotesById {
public:
    explicit NotesById(const std::vector<NoteRef>& catalogue) {
        for (const NoteRef& note : catalogue) {
            // emplace leaves a key that is already there untouched, which is what lets the first
            // note of an ID win; an indexed assignment would keep the last one.
            if (note != nullptr) notes_.emplace(note->ID, note);
        }
    }
    // Null means the ID is not in the catalogue, so callers test the result before making a row.
    NoteRef Find(std::int32_t ID) const {
        auto it = notes_.find(ID);
        return it == notes_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::int32_t, NoteRef> notes_;
};

const char* SectionName(NinjaInfo::Section section) {
    switch (section) {
        // The null name reaches DumpScreen, which writes it as a JSON null.
        case NinjaInfo::Section::none: return nullptr;
        case NinjaInfo::Section::story: return "story";
        case NinjaInfo::Section::notes: return "notes";
        case NinjaInfo::Section::gadgets: return "gadgets";
        case NinjaInfo::Section::security: return "security";
    }
    return nullptr;
}

// A label's text is drawn centred in its box; a box about the text's own height, hung from its
// top, reads from under the title down. The guess errs long: at a small window's pixel sizes the
// font's letters and lines come out a little larger than their share.
void FitToText(SceneObject& label) {
    constexpr float kGlyphWidth = 0.58f;  // of the font size, on average
    constexpr float kLineHeight = 1.3f;
    // Letters that fit on one line: a box 1080 wide at font size 34 gives 1080 / (34 * 0.58),
    // about 54.8. The floor of 1 keeps a very narrow box from giving a zero divisor.
    const float perLine = std::max(1.0f, label.rect->size.x / (label.text->fontSize * kGlyphWidth));
    float lines = 0;
    std::size_t start = 0;
    const std::string& text = label.text->text;
    // The test is <= so that an empty text, or one ending in a line break, still gets its last
    // blank line. There start equals the size, one line is counted, and start then passes the size
    // and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // A paragraph of 120 letters at 54.8 a line takes 2.19, rounded up to 3 lines; a blank one
        // counts as 1. Lengths are in bytes, so a multi-byte letter counts more than once and only
        // makes the guess longer.
        lines += std::max(1.0f, std::ceil(static_cast<float>(end - start) / perLine));
        start = end + 1;
    }
    label.rect->size.y = lines * label.text->fontSize * kLineHeight;
}

// Holds the list by reference across the wait, so the list has to live until the move.
// ScrollToLast stops an earlier run before starting another.
engine::Sequence MoveContentLater(screens::ScrollList& list, float position) {
    co_await engine::Wait(static_cast<float>(kScrollDelay));
    list.MoveTo(position);
}

// An entry out of the list's window is hidden and takes no press.
void ShowInView(InfoButton& entry, bool inView, bool selected) {
    SceneObject& row = entry.object();
    if (row.sprite) row.sprite->visible = inView;
    if (entry.nameUI != nullptr && entry.nameUI->text) entry.nameUI->text->visible = inView;
    // The chosen row loses its arrow while out of view and gets it back on return, because the
    // selection itself is kept in lastActiveButton and not in the arrow.
    if (entry.arrow != nullptr && entry.arrow->sprite) entry.arrow->sprite->visible = inView && selected;
    if (auto* button = entry.GetComponent<engine::Button>()) button->SetEnabled(inView);
}

// A large panel: its picture is drawn at the panel's own size, so its edges keep their width.
SceneObject& Frame(SceneObject& parent, std::string name, RectTransform rect, const char* sprite) {
    SceneObject& frame = screens::Widget(parent, std::move(name), rect, sprite);
    frame.sprite->preserveAspect = false;
    return frame;
}

// Hands the caption object back through label, so that OpenSection can recolour the caption
// without searching for it.
SceneObject& Tab(SceneObject& row, const char* name, const char* caption, float x, float width,
                 std::function<void()> pressed, SceneObject*& label) {
    SceneObject& tab = screens::TextButton(row, name, RectTransform::At({0.5f, 0.5f}, {width, 84}, {x, 0}), caption,
                                           std::move(pressed));
    label = tab.FindChild("label");
    return tab;
}

}  // namespace

// ---- InfoButton ----

void InfoButton::Start() {
    engine::SetText(nameUI, ButtonName);
}

// Keeps at most one row highlighted: the row remembered in lastActiveButton is put back first,
// then this one takes its place. That pointer is used without a check that its row still exists,
// so whoever destroys rows must clear it, as ClearEntries does.
void InfoButton::SelectButton() {
    if (_NinjaInfo != nullptr) {
        if (_NinjaInfo->lastActiveButton != nullptr && _NinjaInfo->lastActiveButton != this) {
            _NinjaInfo->lastActiveButton->DeselectButton();
        }
        _NinjaInfo->lastActiveButton = this;
    }
    if (nameUI != nullptr && nameUI->text) nameUI->text->color = activeColor;
    // The row's own sprite tells whether the row is in view; choosing a row that is scrolled out
    // must not leave a lone arrow showing.
    if (arrow != nullptr && arrow->sprite) arrow->sprite->visible = object().sprite && object().sprite->visible;
    if (object().sprite) object().sprite->tint = Color{0.75f, 1, 1, 1};
}

// Restores looks only and leaves lastActiveButton to the caller. The caption goes back to the
// row's own passiveColor, so a special record keeps its distinct shade when it is not chosen.
void InfoButton::DeselectButton() {
    if (nameUI != nullptr && nameUI->text) nameUI->text->color = passiveColor;
    if (arrow != nullptr && arrow->sprite) arrow->sprite->visible = false;
    if (object().sprite) object().sprite->tint = screens::look::kPanel;
}

void InfoButton::ShowNoteText() {
    SelectButton();
    if (_NinjaInfo == nullptr) return;
    // A help entry carries only a template name. The title and text labels are not touched for it,
    // since OpenSection has hidden them in the sections that show help pages.
    if (isDeviceHelp) {
        _NinjaInfo->SetDeviceHelpObject(deviceHelp);
    } else {
        _NinjaInfo->SetMainText(ButtonText, isSpecial);
        _NinjaInfo->SetMainTitle(ButtonLongName);
        _NinjaInfo->SetMainImage(ButtonImage);
    }
}

// ---- DeviceHelp ----

void DeviceHelp::Start() { SetGadgetActive(isActive); }

// The flag is stored as well as applied, because Start applies it again: a value set before Start
// is kept and not overwritten by the default.
void DeviceHelp::SetGadgetActive(bool active) {
    isActive = active;
    engine::SetActive(CraftLink, active);
}

void DeviceHelp::LoadFactory() {
    Navigator::Of(engine()).Go(*this, shade, {kFactoryScene, kRecordsScene}, kBackDelay);
}

// ---- NinjaInfo ----

void NinjaInfo::Start() {
    UnlockShadow();
    levelMapper = &QuonLevelMapper::Create(engine());
    // Row k of the list is activeButtons[k], looked up without a bounds check, so the list must
    // never be given a count larger than the vector. The chosen row is compared at call time, so a
    // later choice is seen too.
    list->showRow = [this](std::size_t k, bool inView) {
        ShowInView(*activeButtons[k], inView, activeButtons[k] == lastActiveButton);
    };
    // A target other than gadgets or none opens no section, and the panel stays blank until a tab
    // is pressed.
    if (levelMapper->InboxTarget == InboxTarget::gadgets) ShowDeviceHelp(false);
    if (levelMapper->InboxTarget == InboxTarget::none) ShowStory(true);
    // The reset has to follow both tests: done between them, it would make the second test true
    // and open the story over the device pages.
    levelMapper->InboxTarget = InboxTarget::none;
}

void NinjaInfo::UnlockShadow() { screens::OpenShade(blackShadow); }

void NinjaInfo::LockShadow() { screens::CloseShade(blackShadow); }

// Common first half of the four Show methods: it marks the tab, then removes the old page and
// rows. section_ is set before any row can be chosen, because SetDeviceHelpObject reads it to
// decide whether a page gets the factory link.
void NinjaInfo::OpenSection(Section section, SceneObject* button, bool blink) {
    section_ = section;
    const std::pair<Section, SceneObject*> labels[] = {{Section::story, storyBtnText},
                                                       {Section::notes, noteBtnText},
                                                       {Section::gadgets, gadgetsBtnText},
                                                       {Section::security, securityBtnText}};
    for (const auto& [s, label] : labels) {
        if (label != nullptr && label->text) label->text->color = s == section ? activeColor : passiveColor;
    }
    // The flash goes on the tab's first child, so a tab without children is passed over. Start
    // opens its section with blink off, as nobody pressed a tab.
    if (blink && button != nullptr && button->childCount() > 0) {
        const float scale = section == Section::story || section == Section::notes ? 14.0f : 20.0f;
        screens::PressEffect(*button->child(0), blinkEffect, scale, kBlinkSeconds);
    }
    // An empty template name removes the current help page and puts none in its place.
    SetDeviceHelpObject({});
    ClearEntries();
    // Help pages are drawn in the same panel as the title and text, so those are hidden for the
    // two help sections.
    ShowMain(section == Section::story || section == Section::notes);
}

// Rows are destroyed through activeButtons, so this comes before the vector is cleared.
// lastActiveButton is dropped with them, or the next SelectButton would call into a destroyed row.
void NinjaInfo::ClearEntries() {
    for (InfoButton* entry : activeButtons) entry->object().Destroy();
    activeButtons.clear();
    lastActiveButton = nullptr;
    list->SetCount(0);
    list->MoveTo(0);
}

// Makes the row and its press, but leaves ButtonText, ButtonLongName and ButtonImage empty.
// Callers with a text note must fill these on the returned entry before SelectLast shows it.
InfoButton& NinjaInfo::AddEntry(const Note& note, const std::string& name, float x) {
    // The index is taken before the push at the end, so the first row is 0 and a skipped note
    // leaves no gap in the list.
    const std::size_t k = activeButtons.size();
    SceneObject& row = screens::Panel(*list->content, "entry " + std::to_string(k),
                                      RectTransform::At({0.5f, 1}, kEntrySize, {x, list->RowY(k)}));
    auto& entry = row.AddComponent<InfoButton>();
    entry._NinjaInfo = this;
    entry.ButtonName = name;
    entry.isSpecial = note.specialRecord;
    entry.isDeviceHelp = note.isDeviceHelp;
    entry.deviceHelp = note.deviceHelp;
    entry.activeColor = activeColor;
    // The row keeps its own resting colour, so DeselectButton need not know whether the note was
    // special.
    entry.passiveColor = note.specialRecord ? kSpecialPassive : passiveColor;
    entry.arrow = &screens::Widget(row, "arrow", RectTransform::At({0, 0.5f}, {36, 36}, {30, 0}), "entry_arrow");
    entry.arrow->sprite->visible = false;
    entry.nameUI = &screens::Label(row, "name", RectTransform::At({0, 0.5f}, {410, 60}, {265, 0}), name,
                                   screens::look::kSmallFont, engine::TextAlign::Left, entry.passiveColor);
    // The handler refers to the component that lives on this same row, so it is not tied to the
    // vector, which may move its pointers as it grows.
    screens::MakeControl(row, row.name(), [&entry] { entry.ShowNoteText(); });
    activeButtons.push_back(&entry);
    return entry;
}

void NinjaInfo::SelectLast(bool recorded) {
    // recorded can be true while no row exists: ShowStory counts catalogue slots, and an empty
    // slot makes no row. Calling back() on an empty vector would be undefined.
    if (recorded && !activeButtons.empty()) activeButtons.back()->ShowNoteText();
}

void NinjaInfo::ShowEmpty() {
    SetMainText(kRecordingSoon, false);
    SetMainTitle(kNoData);
    SetMainImage({});
}

void NinjaInfo::ShowMain(bool on) {
    engine::SetActive(mainTitle, on);
    engine::SetActive(mainText, on);
    // An empty sprite name stands for no picture, so turning the panel on does not bring up a
    // blank one.
    engine::SetActive(mainImage, on && mainImage != nullptr && mainImage->sprite && !mainImage->sprite->name.empty());
}

void NinjaInfo::ScrollToLast() {
    list->SetCount(activeButtons.size());
    // Without this, changing tabs within the 0.1 s wait would let the earlier section's move land
    // on the new list.
    StopSequence(scrolling_);
    float target = static_cast<float>(lastPos) * 100 - 600;
    // The chosen entry is in view: the list goes down at least as far as it takes.
    const auto chosen = std::ranges::find(activeButtons, lastActiveButton);
    if (lastActiveButton != nullptr && chosen != activeButtons.end()) {
        const auto k = static_cast<std::size_t>(chosen - activeButtons.begin());
        // RowY is negative downwards, so its negation plus half an entry is the row's lower edge.
        // With centres at 45 + 80k, row 9 has its centre 765 down and its edge at 800; a view 620
        // high must then scroll at least 180 to show it whole.
        target = std::max(target, -list->RowY(k) + kEntrySize.y / 2 - list->ViewHeight());
    }
    scrolling_ = StartSequence(MoveContentLater(*list, target));
}

void NinjaInfo::ShowStory(bool first) {
    OpenSection(Section::story, storyLink, !first);
    // Limits the keeper's count to the catalogue: 5 with 3 notes gives 3, and -1 gives 0. The
    // negative is removed before the cast, since -1 as an unsigned size is huge and would show the
    // whole story.
    const auto shown = std::min<std::size_t>(static_cast<std::size_t>(std::max(levelMapper->ScenarioNote, 0)),
                                             levelMapper->content().Notes().story.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const NoteRef& note = levelMapper->content().Notes().story[i];
        if (note == nullptr) continue;
        // The row shows the short title, while the panel gets the full one through ButtonLongName.
        InfoButton& entry = AddEntry(*note, note->ShortTitle, 42);
        entry.ButtonText = note->Text;
        entry.ButtonLongName = note->Title;
        entry.ButtonImage = note->img;
    }
    SelectLast(shown > 0);
    if (shown == 0) ShowEmpty();
    lastPos = static_cast<std::int32_t>(levelMapper->content().Notes().story.size());
    ScrollToLast();
}

void NinjaInfo::ShowTovinNotes() {
    OpenSection(Section::notes, notesLink, true);
    // An ID the catalogue no longer holds (an old save, a note taken out) is passed over.
    const NotesById notes(levelMapper->content().Notes().tovinNotes);
    // Rows follow the order of the keeper's IDs and not that of the catalogue, so the last known
    // ID is the one SelectLast opens.
    for (std::int32_t ID : levelMapper->TovinNotesID) {
        if (NoteRef note = notes.Find(ID)) {
            InfoButton& entry = AddEntry(*note, note->Title, -12);
            entry.ButtonText = note->Text;
            entry.ButtonLongName = note->Title;
            entry.ButtonImage = note->img;
        }
    }
    SelectLast(!activeButtons.empty());
    if (activeButtons.empty()) ShowEmpty();
    lastPos = static_cast<std::int32_t>(activeButtons.size());
    ScrollToLast();
}

// Rows need no text or picture here, as AddEntry copies the template name from the note. With no
// known IDs nothing is chosen, and the main panel stays blank because its title and text are
// hidden.
void NinjaInfo::ShowDeviceHelp(bool blink) {
    OpenSection(Section::gadgets, deviceLink, blink);
    const NotesById pages(levelMapper->content().Notes().deviceHelp);
    for (std::int32_t ID : levelMapper->DeviceHelpID) {
        if (NoteRef note = pages.Find(ID)) AddEntry(*note, note->Title, -12);
    }
    SelectLast(!activeButtons.empty());
    ScrollToLast();
}

void NinjaInfo::ShowDroidHelp(bool blink) {
    OpenSection(Section::security, securityLink, blink);
    for (const NoteRef& note : levelMapper->content().Notes().droidHelpAdd) {
        if (note != nullptr) AddEntry(*note, note->Title, -12);
    }
    // Counts rows made, not catalogue slots, so empty slots do not upset the comparison below.
    // With 2 fixed rows and 1 page found by ID, 3 > 2 and the last row opens.
    const std::size_t fixed = activeButtons.size();
    const NotesById pages(levelMapper->content().Notes().droidHelp);
    for (std::int32_t ID : levelMapper->DroidHelpID) {
        if (NoteRef note = pages.Find(ID)) AddEntry(*note, note->Title, -12);
    }
    // The fixed pages alone are no news: an entry is shown once a mission has met a kind.
    SelectLast(activeButtons.size() > fixed);
    ScrollToLast();
}

void NinjaInfo::SetMainText(const std::string& text, bool special) {
    if (mainText == nullptr || !mainText->text) return;
    mainText->text->color = special ? kSpecial : Color::White();
    mainText->text->fontSize = kMainTextSize;
    mainText->text->text = text;
    // Runs last because it measures the new text at the font size just set. The label's pivot is
    // at its top edge, so the new height extends downwards and the first line stays under the
    // title.
    FitToText(*mainText);
}

void NinjaInfo::SetMainTitle(const std::string& text) { engine::SetText(mainTitle, text); }

void NinjaInfo::SetMainImage(const std::string& img) {
    if (mainImage == nullptr || !mainImage->sprite) return;
    mainImage->sprite->name = img;
    // The title's state stands for the whole text view: while a help section hides it, setting a
    // picture name does not bring the picture up.
    mainImage->SetActive(!img.empty() && (mainTitle == nullptr || mainTitle->activeSelf()));
    // The text takes the picture's place when there is none.
    if (mainText != nullptr && mainText->rect) {
        // x is the box's centre from the panel's left. Without a picture 590 and 1080 span 50 to
        // 1130; with one, 730 and 800 span 330 to 1130, so the right margin stays and the left
        // side is freed for the picture.
        mainText->rect->position.x = img.empty() ? 590 : 730;
        mainText->rect->size.x = img.empty() ? 1080 : 800;
    }
}

void NinjaInfo::SetDeviceHelpObject(const std::string& helpTemplate) {
    // The old page goes before any early return, so at most one page exists and a bad or empty
    // name leaves none.
    if (goObject != nullptr) {
        goObject->Destroy();
        goObject = nullptr;
    }
    if (helpTemplate.empty() || goContainer == nullptr || !engine().templates().Has(helpTemplate)) return;
    goObject = &engine().templates().Instantiate(helpTemplate, *goContainer);
    if (goObject->rect) goObject->rect->position = kHelpPageOffset;
    // Only device pages get the DeviceHelp component and its button. A security page ends here,
    // which is why DumpScreen reports no factory link for it.
    if (section_ != Section::gadgets) return;
    auto& help = goObject->AddComponent<DeviceHelp>();
    help.shade = blackShadow;
    help.CraftLink = &screens::TextButton(*goObject, "craft link", RectTransform::At({0.5f, 0}, {460, 76}, {0, 50}),
                                          "BUILD IT IN THE FACTORY", [&help] { help.LoadFactory(); });
    // Hidden at first; DeviceHelp::Start then applies isActive, true by default, and the link
    // appears.
    help.CraftLink->SetActive(false);
}

void NinjaInfo::Update() {
    if (screens::BackKeyPressed(input())) BackToLevels();
}

void NinjaInfo::BackToLevels() {
    // Leaving takes 0.4 s, during which the key or the button can come again. The flag keeps a
    // second press from starting another scene load.
    if (leaving_) return;
    leaving_ = true;
    LockShadow();
    if (BackButton != nullptr) screens::PressEffect(*BackButton, levelMapper->pressBlueArrow, 2);
    screens::LeaveFor(*this, blackShadow, QuonLevelMapper::HubScene(levelMapper->currentCampaign), kBackDelay);
}

OrderedJson NinjaInfo::DumpScreen() const {
    OrderedJson entries = OrderedJson::array();
    OrderedJson shownEntries = OrderedJson::array();
    OrderedJson selected = nullptr;
    for (std::size_t k = 0; k < activeButtons.size(); ++k) {
        // Entries are listed in row order, so the indices in "selected" and "shownEntries" point
        // into this array.
        entries.push_back({{"name", activeButtons[k]->ButtonName}, {"special", activeButtons[k]->isSpecial}});
        if (list->InView(k)) shownEntries.push_back(k);
        if (activeButtons[k] == lastActiveButton) selected = k;
    }
    // ShowMain switches title and text together, so the title answers for both. While hidden they
    // may still hold an earlier section's words, which the dump gives as null.
    const bool mainShown = mainTitle != nullptr && mainTitle->activeSelf();
    const auto* help = goObject != nullptr ? goObject->GetComponent<DeviceHelp>() : nullptr;
    OrderedJson dump;
    dump["section"] = SectionName(section_) != nullptr ? OrderedJson(SectionName(section_)) : OrderedJson(nullptr);
    dump["entries"] = std::move(entries);
    dump["selected"] = selected;
    dump["title"] = mainShown ? OrderedJson(mainTitle->text->text) : OrderedJson(nullptr);
    dump["text"] = mainShown ? OrderedJson(mainText->text->text) : OrderedJson(nullptr);
    dump["textColor"] = mainShown ? OrderedJson(screens::HexText(mainText->text->color)) : OrderedJson(nullptr);
    dump["helpPage"] = goObject != nullptr ? OrderedJson(goObject->name()) : OrderedJson(nullptr);
    dump["factoryLink"] = help != nullptr && help->CraftLink != nullptr && help->CraftLink->activeSelf();
    dump["lastPos"] = lastPos;
    dump["scroll"] = list->position();
    dump["shownEntries"] = std::move(shownEntries);
    dump["more"] = {{"above", list->moreAbove->activeSelf()}, {"below", list->moreBelow->activeSelf()}};
    return dump;
}

// ---- scene ----

void BuildRecordsViewer(engine::Engine& engine, SceneObject& root) {
    SceneObject& scene = root.AddChild("NinjaInfo");
    // Portrait: narrower tabs, the list above the page, which is drawn a little smaller to fit.
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(scene, "Canvas", portrait);
    screens::Widget(canvas, "Backdrop", screens::BackdropRect(portrait), "lists_backdrop");
    screens::Label(canvas, "Heading", RectTransform::At({0.5f, 1}, {1400, 80}, {0, -70}), "RECORDS",
                   screens::look::kTitleFont, engine::TextAlign::Center, Color::FromHex("#aef4ff"));
    screens::Label(canvas, "Subheading", RectTransform::At({0.5f, 1}, {1400, 44}, {0, -126}),
                   "What the suit has logged on board", screens::look::kSmallFont, engine::TextAlign::Center,
                   screens::look::kDimText);
    // Added before the widgets because the tab and back handlers capture it by reference. Start
    // uses list, so it has to run after the pointers below are filled in.
    auto& viewer = scene.AddComponent<NinjaInfo>();

    SceneObject& tabs = screens::Widget(canvas, "Sections", RectTransform::At({0.5f, 1}, {portrait ? 1040.0f : 1400.0f, 84}, {0, -218}));
    // Tab centres sit at -1.5, -0.5, 0.5 and 1.5 steps, which centres four tabs on the row. In
    // portrait that is -390, -130, 130 and 390, with 10 between tabs 250 wide.
    const float tabStep = portrait ? 260 : 360;
    const float tabWidth = portrait ? 250 : 330;
    viewer.storyLink = &Tab(tabs, "story", "STORY", -1.5f * tabStep, tabWidth, [&viewer] { viewer.ShowStory(false); },
                            viewer.storyBtnText);
    viewer.notesLink = &Tab(tabs, "notes", "NOTES", -0.5f * tabStep, tabWidth, [&viewer] { viewer.ShowTovinNotes(); },
                            viewer.noteBtnText);
    viewer.deviceLink = &Tab(tabs, "gadgets", "DEVICES", 0.5f * tabStep, tabWidth,
                             [&viewer] { viewer.ShowDeviceHelp(true); }, viewer.gadgetsBtnText);
    viewer.securityLink = &Tab(tabs, "security", "SECURITY", 1.5f * tabStep, tabWidth,
                               [&viewer] { viewer.ShowDroidHelp(true); }, viewer.securityBtnText);
    for (SceneObject* label : {viewer.storyBtnText, viewer.noteBtnText, viewer.gadgetsBtnText, viewer.securityBtnText}) {
        label->text->color = viewer.passiveColor;
    }

    SceneObject& listPanel = Frame(canvas, "ListPanel", portrait ? RectTransform::At({0.5f, 1}, {640, 520}, {0, -560})
                                                                 : RectTransform::At({0, 0.5f}, {640, 660}, {360, -60}),
                                   "records_list_frame");
    viewer.list = &screens::AddScrollList(listPanel, RectTransform::At({0.5f, 0.5f}, {600, portrait ? 480.0f : 620.0f}),
                                          {.step = kRowHeight, .top = kRowTop, .height = kEntrySize.y});

    SceneObject& mainPanel = Frame(canvas, "MainPanel", portrait ? RectTransform::At({0.5f, 1}, {1180, 660}, {0, -1140})
                                                                 : RectTransform::At({1, 0.5f}, {1180, 660}, {-630, -60}),
                                   "records_main_frame");
    // Brings the panel's width from 1180 to 1038.4, just under the portrait tab row's 1040.
    if (portrait) mainPanel.SetLocalScale({0.88f, 0.88f, 1});
    viewer.mainTitle = &screens::Label(mainPanel, "Title", RectTransform::At({0.5f, 1}, {1100, 70}, {0, -60}), "", 44,
                                       engine::TextAlign::Center, Color::FromHex("#ffd23d"));
    viewer.mainImage = &screens::Widget(mainPanel, "Picture", RectTransform::At({0, 1}, {220, 220}, {170, -250}), "");
    // Widget adds no sprite for an empty name, and SetMainImage returns early when there is none,
    // so one is made here for later names to go into.
    viewer.mainImage->sprite.emplace();
    viewer.mainImage->sprite->preserveAspect = true;
    viewer.mainImage->SetActive(false);
    // Under the title, and shown with it.
    screens::Widget(*viewer.mainTitle, "Divider", RectTransform::At({0.5f, 0}, {1000, 8}, {0, -14}), "records_divider")
        .sprite->preserveAspect = false;
    // The pivot at the top middle is what lets FitToText change the height without moving the
    // first line.
    viewer.mainText = &screens::Label(mainPanel, "Text", RectTransform::At({0, 1}, {1080, 380}, {590, -150}, {0.5f, 1}),
                                      "", kMainTextSize, engine::TextAlign::Left);
    // Placed so that a page, set off by its offset, fills the panel's middle.
    viewer.goContainer = &screens::Widget(mainPanel, "HelpPage", RectTransform::At({0.5f, 0.5f}, {640, 640},
                                                                                   {-kHelpPageOffset.x, -kHelpPageOffset.y}));

    // Nothing is shown until a section opens (the mail's droids opens none).
    viewer.mainTitle->SetActive(false);
    viewer.mainText->SetActive(false);
    viewer.BackButton = &screens::TextButton(canvas, "back", RectTransform::At({0, 0}, {240, 90}, {160, 70}), "BACK",
                                             [&viewer] { viewer.BackToLevels(); });
    // Made last so that it lies over every other widget of the canvas; LeaveFor fades through it.
    viewer.blackShadow = &screens::AddShade(canvas);
}

}  // namespace quon
