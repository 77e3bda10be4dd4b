/*
 * Runs the screen that lists the player's own maps and fills in each one's par. Start reads the
 * folder, builds a row for each file and then starts the par search; Update collects finished
 * answers and watches the back key. The search and the screen share one ParJob: the worker writes
 * answers in order and raises a counter, and the screen reads only the answers below that counter.
 * Play and Back share a flag, so whichever acts first decides where the screen goes.
 */
#include "screens/custom_maps_list.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"
#include "rules/mission_setup.hpp"
#include "screens/base/base_slots.hpp"
#include "screens/press_effect.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using OrderedJson = nlohmann::ordered_json;

constexpr double kLeaveDelay = 0.5;
constexpr float kRowStep = 112;
constexpr float kRowTop = 60;
constexpr float kRowHeight = 100;
constexpr float kParWidth = 300;
constexpr float kTextMargin = 40;
constexpr float kDetailFont = 22;
// Used to guess how many characters fit a line: at the detail font of 22 a character counts as
// 12.1 units.
constexpr float kGlyphWidth = 0.55f;  // of the font size, on average

float RowWidth(bool portrait) { return portrait ? 960.0f : 1500.0f; }

// The default token has no stop source, so a call without one ends only by the solver's own answer
// or its bounds. The worker passes its own token, which lets a search be given up in the middle of
// a map.
Solution SearchPar(const MapDescription& map, std::stop_token stop = {}) {
    // With no stored runs, no device is assumed: the par of the bare suit.
    const MissionState start = NewMission(MakeMissionSetup(map, {}, {}));
    return Solve(start,
                 {.goal = SolveGoal::exit, .maxTurns = CustomMapsList::kParTurns, .maxStates = CustomMapsList::kParStates},
                 std::move(stop));
}

// The singular is for exactly one: 1 gives "par 1 turn", 12 gives "par 12 turns".
std::string Turns(std::int32_t turns) { return "par " + std::to_string(turns) + (turns == 1 ? " turn" : " turns"); }

}  // namespace

// A stored par wins over anything searched. Without one, an empty `searched` means the answer has
// not arrived yet, which is why a new row can pass nullopt and be given its text later.
std::string ParText(const std::optional<Solution>& searched, const MapDescription& map) {
    if (const std::optional<std::int32_t> par = map.Par()) return Turns(*par);
    if (!searched) return "finding par...";
    switch (searched->status) {
        case Solution::Status::solved: return Turns(searched->turns);
        case Solution::Status::noSolution: return "no way out without devices";
        case Solution::Status::stopped: break;
    }
    // Reached when the search was stopped before it could decide either way.
    return "par unknown";
}

void CustomMapsList::Start() {
    // The order below matters: the files are read before the rows are sized, the rows are built
    // before the list is told their count, and the par search comes last.
    screens::OpenShade(shade);
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    // Back from a custom briefing: the hand-over it was given is not played.
    keeper.customMission.reset();
    engine::DataFolder* folder = CustomMapsFolder(engine().dataFolder());
    engine::SetText(folderText, folder != nullptr ? "In " + folder->basePath() : std::string());
    maps_ = ReadCustomMaps(engine().dataFolder(), keeper.content());
    // BuildRow stores its pointers in rows_[k], so the rows must exist first. From here on rows_
    // and maps_.files share the index k.
    rows_.resize(maps_.files.size());
    for (std::size_t k = 0; k < rows_.size(); ++k) BuildRow(k);
    engine::SetActive(emptyText, maps_.files.empty());
    list->showRow = [this](std::size_t k, bool inView) { ShowRow(k, inView); };
    list->SetCount(rows_.size());
    // Without background threads this fills the par labels at once, so every row has to be built
    // by now.
    StartParSearch();
}

void CustomMapsList::BuildRow(std::size_t k) {
    const CustomMapFile& file = maps_.files[k];
    const float width = RowWidth(portrait);
    // The par's column and a margin on each side are taken off: 1500 - 300 - 80 = 1120 in
    // landscape, 960 - 300 - 80 = 580 in portrait.
    const float textWidth = width - kParWidth - 2 * kTextMargin;
    SceneObject& row = screens::Panel(*list->content, "map " + std::to_string(k),
                                      RectTransform::At({0.5f, 1}, {width, kRowHeight}, {0, list->RowY(k)}));
    const float textX = kTextMargin + textWidth / 2;
    const std::string title = file.map ? file.map->DisplayTitle() : file.file;
    screens::Label(row, "title", RectTransform::At({0, 0.5f}, {textWidth, 46}, {textX, 20}), title,
                   screens::look::kBodyFont, engine::TextAlign::Left, file.map ? screens::look::kText : screens::look::kBad);
    std::string detail = file.file;
    // A broken file has no par: its error takes the row's whole width.
    const float detailWidth = file.map ? textWidth : width - 2 * kTextMargin;
    if (!file.map) {
        // Only the first error is shown, with a count of the others: three errors end in "(and 2
        // more)". A broken file that carries no error still gets a text.
        detail = file.errors.empty() ? "cannot be read" : file.errors.front().ToString();
        if (file.errors.size() > 1) detail += " (and " + std::to_string(file.errors.size() - 1) + " more)";
        // The character limit comes from the width: in landscape 1420 / 12.1 gives 117 once the
        // cast drops the fraction, in portrait 880 / 12.1 gives 72.
        detail = base::Wrapped(detail, static_cast<std::size_t>(detailWidth / (kDetailFont * kGlyphWidth)), 1);
    }
    screens::Label(row, "detail", RectTransform::At({0, 0.5f}, {detailWidth, 34}, {kTextMargin + detailWidth / 2, -24}), detail, kDetailFont,
                   engine::TextAlign::Left, file.map ? screens::look::kDimText : Color::FromHex("#ff8aa8"));
    rows_[k].object = &row;
    // Only a readable map gets a par label and a control, so rows_[k].par stays null for a broken
    // file.
    if (file.map) {
        rows_[k].par = &screens::Label(row, "par", RectTransform::At({1, 0.5f}, {kParWidth, 46}, {-kParWidth / 2 - 36, 0}),
                                       ParText(std::nullopt, *file.map), 28, engine::TextAlign::Right, screens::look::kGold);
        rows_[k].par->text->shrinkToFit = true;  // "no way out without devices" is longer than a par
        screens::MakeControl(row, row.name(), [this, k] { Play(k); });
    } else if (row.sprite) {
        row.sprite->tint = Color{1, 0.6f, 0.65f, 1};  // a broken file: listed, never played
    }
}

// A row out of view keeps its objects and loses only its drawing and its button. Switching the
// button off matters as much as hiding the row, or a row scrolled away could still be pressed. A
// row without a button skips that step.
void CustomMapsList::ShowRow(std::size_t k, bool inView) {
    SceneObject* row = rows_[k].object;
    if (row->sprite) row->sprite->visible = inView;
    for (std::size_t c = 0; c < row->childCount(); ++c) {
        SceneObject* child = row->child(c);
        if (child->text) child->text->visible = inView;
    }
    if (auto* button = row->GetComponent<engine::Button>()) button->SetEnabled(inView);
}

void CustomMapsList::StartParSearch() {
    // The job holds copies of the maps, so the worker never touches maps_. Its three lists run in
    // parallel: if file 0 has a stored par, file 1 is broken and file 2 has no par, then rows is
    // {2} and the answer for file 2 lands in answers[0].
    auto job = std::make_shared<ParJob>();
    for (std::size_t k = 0; k < maps_.files.size(); ++k) {
        const std::optional<MapDescription>& map = maps_.files[k].map;
        if (map && !map->Par()) {
            job->rows.push_back(k);
            job->maps.push_back(*map);
        }
    }
    // With nothing to search job_ stays null, and TakeParAnswers returns at once on each update.
    if (job->maps.empty()) return;
    // Sized before the thread starts: the list must not grow while the screen reads the answers
    // already finished.
    job->answers.resize(job->maps.size());
    job_ = job;
    if (!engine().backgroundThreads()) {
        // Headless runs stay one deterministic sequence.
        for (std::size_t i = 0; i < job->maps.size(); ++i) job->answers[i] = SearchPar(job->maps[i]);
        job->done.store(job->maps.size(), std::memory_order_release);
        TakeParAnswers();
        return;
    }
    // The lambda holds its own share of the job. The stop is checked between maps and also handed
    // to the solver, so leaving the screen need not wait for a long search to finish.
    search_ = std::jthread([job](std::stop_token stop) {
        for (std::size_t i = 0; i < job->maps.size() && !stop.stop_requested(); ++i) {
            job->answers[i] = SearchPar(job->maps[i], stop);
            // The release store pairs with the acquire load in TakeParAnswers: once the screen
            // reads i + 1, the whole of answers[i] is visible to it. The answer must therefore be
            // written before the count is raised.
            job->done.store(i + 1, std::memory_order_release);
        }
    });
}

void CustomMapsList::TakeParAnswers() {
    if (job_ == nullptr) return;
    const std::size_t done = job_->done.load(std::memory_order_acquire);
    // Each answer is taken once and moved into its row. With taken_ at 1 and done at 3, answers 1
    // and 2 are shown and taken_ ends at 3.
    for (; taken_ < done; ++taken_) {
        Row& row = rows_[job_->rows[taken_]];
        row.searched = std::move(job_->answers[taken_]);
        // The map can be dereferenced because only files with a map were queued.
        engine::SetText(row.par, ParText(row.searched, *maps_.files[job_->rows[taken_]].map));
    }
}

void CustomMapsList::Update() {
    TakeParAnswers();
    if (screens::BackKeyPressed(input())) Back();
}

void CustomMapsList::OnDestroy() { search_ = {}; }  // asks the search to stop and waits for it

void CustomMapsList::Play(std::size_t k) {
    // A second press, an index past the end and a broken file are all ignored. The flag is set
    // only after these checks, so a refused press leaves the screen usable.
    if (leaving_ || k >= maps_.files.size() || !maps_.files[k].map) return;
    leaving_ = true;
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    screens::PressEffect(*rows_[k].object, keeper.pressBlueButton, 14, 0.5f);
    // The map is handed over before the navigator is called, together with the scene to come back
    // to.
    keeper.SetCustomMap(*maps_.files[k].map, kCustomMapsScene);
    Navigator::Of(engine()).Go(*this, shade, {kBriefingScene, kCustomMapsScene}, kLeaveDelay);
}

void CustomMapsList::Back() {
    // Shares its flag with Play, so the back key does nothing once a map has been chosen.
    if (leaving_) return;
    leaving_ = true;
    if (backButton != nullptr) screens::PressEffect(*backButton, QuonLevelMapper::Create(engine()).pressBlueArrow, 2, 0.5f);
    screens::LeaveFor(*this, shade, kStartMenuScene, kLeaveDelay);
}

OrderedJson CustomMapsList::DumpScreen() const {
    OrderedJson entries = OrderedJson::array();
    OrderedJson shown = OrderedJson::array();
    for (std::size_t k = 0; k < maps_.files.size(); ++k) {
        const CustomMapFile& file = maps_.files[k];
        // Stays null for a readable map; a broken file gets an array of all its errors, not just
        // the first one its row shows.
        OrderedJson errors = nullptr;
        if (!file.map) {
            errors = OrderedJson::array();
            for (const ContentError& error : file.errors) errors.push_back(error.ToString());
        }
        entries.push_back({{"file", file.file},
                           {"title", file.map ? OrderedJson(file.map->DisplayTitle()) : OrderedJson(nullptr)},
                           {"par", file.map ? OrderedJson(ParText(rows_[k].searched, *file.map)) : OrderedJson(nullptr)},
                           {"errors", std::move(errors)}});
        if (list->InView(k)) shown.push_back(k);
    }
    OrderedJson dump;
    dump["folder"] = folderText != nullptr && folderText->text ? OrderedJson(folderText->text->text) : OrderedJson(nullptr);
    dump["maps"] = std::move(entries);
    dump["notListed"] = maps_.notListed;
    dump["empty"] = emptyText != nullptr && emptyText->activeSelf();
    dump["scroll"] = list->position();
    dump["shownEntries"] = std::move(shown);
    dump["more"] = {{"above", list->moreAbove->activeSelf()}, {"below", list->moreBelow->activeSelf()}};
    return dump;
}

void BuildCustomMapsList(engine::Engine& engine, SceneObject& root) {
    SceneObject& scene = root.AddChild(kCustomMapsScene);
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(scene, "Canvas", portrait);
    screens::Widget(canvas, "Backdrop", screens::BackdropRect(portrait), "lists_backdrop");
    screens::Label(canvas, "Heading", RectTransform::At({0.5f, 1}, {1400, 80}, {0, -70}), "CUSTOM MAPS",
                   screens::look::kTitleFont, engine::TextAlign::Center, Color::FromHex("#aef4ff"));
    // The component is made before the widgets that belong to it, since the back button's callback
    // captures it by reference. Start uses `list` without a null check, so it has to be set here.
    auto& screen = scene.AddComponent<CustomMapsList>();
    screen.portrait = portrait;
    screen.folderText = &screens::Label(canvas, "Folder", RectTransform::At({0.5f, 1}, {portrait ? 1000.0f : 1600.0f, 44}, {0, -126}),
                                        "", screens::look::kSmallFont, engine::TextAlign::Center, screens::look::kDimText);
    // The frame is 60 wider than a row and the list 40 narrower than the frame, so the list keeps
    // 20 to spare: 1560, 1520 and 1500 in landscape.
    const float width = RowWidth(portrait) + 60;
    const float height = portrait ? 1460.0f : 760.0f;
    SceneObject& frame = screens::Widget(canvas, "ListPanel", RectTransform::At({0.5f, 0.5f}, {width, height}, {0, portrait ? 40.0f : -40.0f}),
                                         "records_list_frame");
    frame.sprite->preserveAspect = false;
    screen.list = &screens::AddScrollList(frame, RectTransform::At({0.5f, 0.5f}, {width - 40, height - 60}),
                                          {.step = kRowStep, .top = kRowTop, .height = kRowHeight});
    screen.emptyText = &screens::Label(frame, "Empty", RectTransform::At({0.5f, 0.5f}, {width - 120, 300}), CustomMapsList::kEmptyText,
                                       screens::look::kBodyFont, engine::TextAlign::Center, screens::look::kDimText);
    // Hidden until Start has read the folder and knows whether it is empty.
    screen.emptyText->SetActive(false);
    screen.backButton = &screens::TextButton(canvas, "back", RectTransform::At({0, 0}, {240, 90}, {160, 70}), "BACK",
                                             [&screen] { screen.Back(); });
    screen.shade = &screens::AddShade(canvas);
}

}  // namespace quon
