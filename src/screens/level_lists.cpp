/*
 * Builds and runs two menu screens: the list of sectors and the list of one sector's decks. A
 * build function lays out the fixed widgets and a controller, and the controller places the cards
 * once it starts. The shared QuonLevelMapper carries choices between screens: a sector press
 * writes campaignToLoad, ChooseLevel::Start reads it, and a deck press ends in SetMap. The
 * controller gives each deck card its state first; the card then fills in its resources, alarms
 * and standing after a short wait. That order matters, because the figures depend on the blocked
 * and main flags.
 */
#include "screens/level_lists.hpp"

#include <algorithm>
#include <utility>

#include "engine/engine.hpp"
#include "engine/sequence.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/colour_text.hpp"
#include "screens/press_effect.hpp"
#include "screens/screen_request.hpp"
#include "screens/save_notice.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using OrderedJson = nlohmann::ordered_json;

constexpr double kStartDelay = 0.05;  // both lists start their buttons a moment after the scene
constexpr double kBackDelay = 0.4;
// Shared by LoadMap's scene change and by SetMapLater, so the map is set after the same delay as
// the briefing is asked for. Giving either its own value would pull the two apart.
constexpr double kMapDelay = 0.5;
constexpr Color kBlockedName = Color::Rgb8(120, 120, 120);
// The card sizes are layout inputs too: FaceMain works out the gap between a side card and the
// main card from these widths, so a new size also moves the connectors.
constexpr Vec2 kMapSize{300, 260};
constexpr Vec2 kMainSize{360, 300};
constexpr Vec2 kPictureSize{104, 104};
constexpr Vec2 kMainPictureSize{136, 136};
constexpr Color kDarkTint{0.5f, 0.5f, 0.55f, 1};
constexpr Color kUnplayedTint{0.62f, 0.62f, 0.68f, 1};  // dimmer than a played card, brighter than a blocked one
// A map button's card: plain, the main map's, a side map's.
constexpr const char* kCard = "list_card";
constexpr const char* kMainCard = "list_card_main";
constexpr const char* kSecretCard = "list_card_secret";

// Gives the word DumpScreen writes for a state. The switch has no default, so a compiler can warn
// when a new enumerator is left out; the last return serves only values outside the enumeration.
const char* StateName(NinjaMapLoader::State state) {
    switch (state) {
        case NinjaMapLoader::State::normal: return "normal";
        case NinjaMapLoader::State::complete: return "complete";
        case NinjaMapLoader::State::secret: return "secret";
        case NinjaMapLoader::State::main: return "main";
        case NinjaMapLoader::State::blocked: return "blocked";
        case NinjaMapLoader::State::absent: return "absent";
    }
    return "normal";
}

// Sector numbers count from 1, so number 1 reads array position 0. A number outside the list, such
// as 0, becomes "Sector 0" instead of reading past the array.
std::string CampaignName(std::int32_t index) {
    return index >= 1 && index <= static_cast<std::int32_t>(kListedCampaigns.size())
               ? kListedCampaigns[static_cast<std::size_t>(index - 1)]
               : "Sector " + std::to_string(index);
}

// A list button's face: a card picture drawn for its shape, tinted by its state.
SceneObject& Card(SceneObject& parent, std::string name, RectTransform rect, const char* sprite = kCard) {
    SceneObject& card = screens::Widget(parent, std::move(name), rect, sprite);
    // The picture has to fill the whole rect, even where its own proportions differ from the
    // button's.
    card.sprite->preserveAspect = false;
    return card;
}

// A null pointer counts as not shown, so callers can pass widgets that were never set.
bool Shown(const SceneObject* label) { return label != nullptr && label->activeSelf(); }

// A hidden, missing or textless label gives null, while a shown label with no characters gives "".
// A dump can therefore tell the two cases apart.
OrderedJson ShownText(const SceneObject* label) {
    return Shown(label) && label->text ? OrderedJson(label->text->text) : OrderedJson(nullptr);
}

// The deep-space backdrop and the screen's title, which is returned.
SceneObject& Backdrop(SceneObject& canvas, const std::string& heading, const std::string& subheading,
                      bool portrait = false) {
    screens::Widget(canvas, "Backdrop", screens::BackdropRect(portrait), "lists_backdrop");
    SceneObject& title = screens::Label(canvas, "Heading", RectTransform::At({0.5f, 1}, {1400, 80}, {0, -70}), heading,
                                        screens::look::kTitleFont, engine::TextAlign::Center, Color::FromHex("#aef4ff"));
    screens::Label(canvas, "Subheading", RectTransform::At({0.5f, 1}, {1400, 44}, {0, -126}), subheading,
                   screens::look::kSmallFont, engine::TextAlign::Center, screens::look::kDimText);
    return title;
}

// ---- campaign list ----

engine::Sequence StartCampaignList(ChooseCampaign& list) {
    // The coroutine holds the controller by reference, so the controller must outlive the wait.
    // Until the wait ends it has not been given its levelMapper, which is why Update tests the
    // pointer before using it.
    co_await engine::Wait(static_cast<float>(kStartDelay));
    QuonLevelMapper& keeper = QuonLevelMapper::Create(list.engine());
    list.levelMapper = &keeper;
    // Rereads the player's file on every visit; the record in hand stays as it was.
    keeper.ConvertDataFromSave(keeper.LoadDataFromDisk());
    keeper.StartMusic();
    // Has to follow the assignment of list.levelMapper, since LoadCampaignsList uses that pointer
    // without a null test and copies it into each card.
    list.LoadCampaignsList();
}

// Makes one sector card and hands its picture and name label to the loader, which restyles them
// later. The name starts empty and is written by the loader's Start; the caller still has to
// supply the name, the keeper and the shade. The index counts from 1.
NinjaCampaignLoader& PlaceCampaignButton(SceneObject& list, std::int32_t index, Vec2 at) {
    SceneObject& button = Card(list, "campaign " + std::to_string(index), RectTransform::At({0.5f, 0.5f}, {500, 600}, at),
                               "sector_card");
    auto& loader = button.AddComponent<NinjaCampaignLoader>();
    loader.index = index;
    static constexpr std::array<const char*, 3> kEmblems{"sector_cargo", "sector_armory", "sector_energy"};
    // The emblems repeat after three: index 1 takes position 0, index 3 takes position 2, and an
    // index 4 would return to position 0.
    loader.imageNormal = kEmblems[static_cast<std::size_t>(index - 1) % kEmblems.size()];
    screens::Label(button, "Number", RectTransform::At({0.5f, 1}, {440, 40}, {0, -44}),
                   "SECTOR " + std::to_string(index), screens::look::kSmallFont, engine::TextAlign::Center,
                   screens::look::kDimText);
    loader.campImage = &screens::Widget(button, "Picture", RectTransform::At({0.5f, 0.5f}, {340, 340}, {0, 30}),
                                        loader.imageNormal);
    loader.nameDisplay = &screens::Label(button, "Name", RectTransform::At({0.5f, 0}, {460, 60}, {0, 110}), "", 46,
                                         engine::TextAlign::Center, screens::look::kText);
    // SetAsBlocked finds this label by the child name "Status" to change its word and colour, so a
    // rename here has to be made there too.
    screens::Label(button, "Status", RectTransform::At({0.5f, 0}, {460, 40}, {0, 56}), "ENTER",
                   screens::look::kSmallFont, engine::TextAlign::Center, Color::FromHex("#38e0ff"));
    // The handler refers to the component itself, not to this function's local name for it, so it
    // stays valid after the return for as long as the component lives.
    screens::MakeControl(button, button.name(), [&loader] { loader.LoadCampaign(); });
    return loader;
}

// ---- level list ----

engine::Sequence ShowMetrics(NinjaMapLoader& map) {
    co_await engine::Wait(static_cast<float>(kStartDelay));
    // Must run before GetAlarmsMetric: this call sets isComplete from the resources alone, and the
    // next one keeps it only when there were no alarms. In the reverse order a map with all its
    // resources and two alarms would end up complete.
    engine::SetText(map.percent, map.GetCollectedResourcesMetric());
    engine::SetText(map.number, map.GetAlarmsMetric());
    // A secret map can turn complete here as well and then keeps its side card and connector,
    // while the main map keeps its own picture. SetAsComplete switches the figures on again
    // through SwitchOnLevel, so ShowStanding has to come after it to hide them on an unplayed map.
    if (map.isComplete && !map.isMain) map.SetAsComplete();
    map.ShowStanding();
}

// Builds a deck card together with the parts that only some states show, and hides those. The
// state setters and ShowStanding can then toggle, retint or rename parts without creating any. The
// index counts from 0, one less than the printed deck number.
NinjaMapLoader& PlaceMapButton(SceneObject& list, std::int32_t index, Vec2 at) {
    SceneObject& button = Card(list, "map " + std::to_string(index), RectTransform::At({0.5f, 0.5f}, kMapSize, at));
    auto& map = button.AddComponent<NinjaMapLoader>();
    map.index = index;
    // The connector sits in the gap toward the main map; only side maps show it.
    map.levelConnect = &screens::Widget(button, "Connector", RectTransform::At({0.5f, 0.5f}, {90, 22}, {0, -10}),
                                        map.imageLevUnblocked);
    map.levelConnect->SetActive(false);
    map.mapImage = &screens::Widget(button, "Picture", RectTransform::At({0.5f, 1}, kPictureSize, {0, -66}),
                                    map.imageNormal);
    const std::string number = std::to_string(index + 1);
    // Pads the number to two digits: index 0 gives "DECK 01" and index 9 gives "DECK 10".
    const std::string deck = "DECK " + std::string(number.size() < 2 ? "0" : "") + number;
    screens::Label(button, "Deck", RectTransform::At({0.5f, 0.5f}, {260, 40}, {0, -14}), deck, 30,
                   engine::TextAlign::Center, screens::look::kText);
    // PlaceMaps writes the map's title here, and SetAsBlocked or SetAsAbsent replaces it. They all
    // find the label by the child name "Caption", so the name must stay the same in each place.
    screens::Label(button, "Caption", RectTransform::At({0.5f, 0.5f}, {260, 30}, {0, -46}), "", 22,
                   engine::TextAlign::Center, screens::look::kDimText);
    map.percent = &screens::Label(button, "Percent", RectTransform::At({0.5f, 0}, {120, 40}, {-58, 36}), "", 32,
                                  engine::TextAlign::Center, Color::FromHex("#aef4ff"));
    map.alarmImage = &screens::Widget(button, "AlarmIcon", RectTransform::At({0.5f, 0}, {44, 44}, {40, 36}), "icon_alarm");
    map.number = &screens::Label(button, "Alarms", RectTransform::At({0.5f, 0}, {50, 40}, {84, 36}), "", 34);
    // Takes the same bottom line as the resource and alarm figures, so the two must not be shown
    // together. ShowStanding shows one and hides the other, and a blocked map has its figures off
    // before TellKeyHolder turns the note on.
    map.note = &screens::Label(button, "Note", RectTransform::At({0.5f, 0}, {260, 40}, {0, 36}), "",
                                       22, engine::TextAlign::Center, screens::look::kDimText);
    map.note->text->shrinkToFit = true;  // a long map name still says where the key is
    map.note->SetActive(false);
    map.bestMark = &screens::Label(button, "BestMark", RectTransform::At({1, 1}, {90, 34}, {-56, -28}), "BEST", 22,
                                   engine::TextAlign::Center, screens::look::kGold);
    map.bestMark->SetActive(false);
    screens::MakeControl(button, button.name(), [&map] { map.Press(); });
    return map;
}

// Places an icon and its figure as a pair around x: the icon covers x - 78 to x - 22 and the label
// x - 26 to x + 74, which leaves the pair roughly centred. The returned label reads "0" until
// ChooseLevel::Start writes the total.
SceneObject& ResourceTotal(SceneObject& bar, const std::string& name, const char* icon, float x) {
    screens::Widget(bar, name + "Icon", RectTransform::At({0.5f, 0.5f}, {56, 56}, {x - 50, 0}), icon);
    return screens::Label(bar, name, RectTransform::At({0.5f, 0.5f}, {100, 50}, {x + 24, 0}), "0", 34,
                          engine::TextAlign::Left, screens::look::kText);
}

// Adds a bouncing marker at the button's top right corner, hidden at first. ChooseLevel::Start
// shows or hides it by the keeper's visit flags.
SceneObject& VisitSign(SceneObject& button) {
    SceneObject& sign = screens::Widget(button, "VisitSign", RectTransform::At({1, 1}, {54, 54}, {-8, -8}), "visit_sign");
    sign.animation.emplace();
    sign.animation->Play("hintBounce");
    sign.SetActive(false);
    return sign;
}

}  // namespace

// ---- NinjaCampaignLoader ----

void NinjaCampaignLoader::Start() {
    // A keeper already given by the list is kept, and the lookup serves a loader without one.
    // LoadCampaign still tests the pointer before using it.
    if (levelMapper == nullptr) levelMapper = QuonLevelMapper::Find(engine());
    // CampaignName is the loader's own field here and hides the function of the same name.
    // LoadCampaignsList fills it with that function's result.
    engine::SetText(nameDisplay, CampaignName);
}

// The choice travels to the next screen only through campaignToLoad on the shared keeper, so it is
// written before the scene change is asked for. The blocked test holds even if this is called by
// some way other than the button.
void NinjaCampaignLoader::LoadCampaign() {
    if (blocked || levelMapper == nullptr) return;
    levelMapper->campaignToLoad = index;
    screens::PressEffect(object(), levelMapper->pressBlueButton, 4);
    screens::LeaveFor(*this, shade, kLevelListScene, kBackDelay);
}

// Locks the card three ways: the flag stops LoadCampaign, the looks tell the player, and the
// button stops responding. SetAsNormal restores only the picture and undoes none of the rest, so
// the list calls it first and this afterwards.
void NinjaCampaignLoader::SetAsBlocked() {
    blocked = true;
    if (campImage != nullptr && campImage->sprite) campImage->sprite->name = imageBlocked;
    if (nameDisplay != nullptr && nameDisplay->text) nameDisplay->text->color = kBlockedName;
    if (SceneObject* status = object().FindChild("Status"); status != nullptr && status->text) {
        status->text->text = "LOCKED";
        status->text->color = kBlockedName;
    }
    if (object().sprite) object().sprite->tint = kDarkTint;
    if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
}

void NinjaCampaignLoader::SetAsNormal() {
    if (campImage != nullptr && campImage->sprite) campImage->sprite->name = imageNormal;
}

// ---- ChooseCampaign ----

void ChooseCampaign::Start() { StartSequence(StartCampaignList(*this)); }

void ChooseCampaign::Update() {
    if (screens::BackKeyPressed(input())) Back();
    // The game is closing with the list shown: the menu music fades rather than stopping dead.
    if (!musicStopped_ && levelMapper != nullptr && engine().quitRequested()) {
        // Update runs again while the quit request still stands, so the flag keeps this to a
        // single StopMusic call.
        musicStopped_ = true;
        levelMapper->StopMusic();
    }
}

void ChooseCampaign::Back() {
    // Further presses during the leave delay are ignored; without the flag each would ask for
    // another scene change.
    if (leaving_) return;
    leaving_ = true;
    screens::LeaveFor(*this, shade, backScene, kBackDelay);
}

// Adds the cards in index order, so campaignLoaders[n] is sector n + 1, and the lock tests below
// depend on that. Landscape places them at x -600, 0 and 600, which leaves 100 between cards 500
// wide. Portrait places the pair at x -270 and 270, 40 apart.
void ChooseCampaign::LoadCampaignsList() {
    for (std::int32_t index = 1; index <= static_cast<std::int32_t>(kListedCampaigns.size()); ++index) {
        const float k = static_cast<float>(index - 1);
        // Portrait: two cards side by side, the third centred under them.
        const Vec2 at = !portrait ? Vec2{-600.0f + 600.0f * k, 0} : index < 3 ? Vec2{-270.0f + 540.0f * k, 330} : Vec2{0, -330};
        NinjaCampaignLoader& loader = PlaceCampaignButton(*list, index, at);
        loader.CampaignName = CampaignName(index);
        loader.levelMapper = levelMapper;
        loader.shade = shade;
        loader.SetAsNormal();
        campaignLoaders.push_back(&loader);
    }
    // Positions 1 and 2 are the second and third cards, so kListedCampaigns needs at least three
    // entries. The first card is not tested and stays open.
    if (!levelMapper->IsCampaignUnlocked(1)) campaignLoaders[1]->SetAsBlocked();
    if (!levelMapper->IsCampaignUnlocked(2)) campaignLoaders[2]->SetAsBlocked();
}

// Names are read from the loaders' fields, so they do not depend on the labels having been
// written. During the start delay there are no cards yet, and "buttons" is an empty array.
OrderedJson ChooseCampaign::DumpScreen() const {
    OrderedJson buttons = OrderedJson::array();
    for (const NinjaCampaignLoader* loader : campaignLoaders) {
        buttons.push_back({{"index", loader->index}, {"name", loader->CampaignName}, {"blocked", loader->blocked}});
    }
    return {{"buttons", std::move(buttons)}};
}

// ---- NinjaMapLoader ----

void NinjaMapLoader::Start() {
    // An absent map has nothing to score, so the metrics never run for it and its "no signal" look
    // stays as SetAsAbsent left it.
    if (state_ != State::absent) StartSequence(ShowMetrics(*this));
}

// Changes picture and size together, because the main map's picture is 136 across and the other
// states use 104. Without a picture widget it does nothing.
void NinjaMapLoader::ShowPicture(const std::string& sprite, Vec2 size) {
    if (mapImage == nullptr || !mapImage->sprite) return;
    mapImage->sprite->name = sprite;
    mapImage->rect->size = size;
}

// Keeps the blocked flag, the two figures and the button in step. The alarm icon is left alone, so
// the setters that turn a level off hide it themselves.
void NinjaMapLoader::SwitchOnLevel(bool on) {
    isBlocked = !on;
    engine::SetActive(percent, on);
    engine::SetActive(number, on);
    if (auto* button = GetComponent<engine::Button>()) button->interactable = on;
}

void NinjaMapLoader::SetAsNormal() {
    state_ = State::normal;
    ShowPicture(imageNormal, kPictureSize);
    SwitchOnLevel(true);
}

void NinjaMapLoader::SetAsComplete() {
    state_ = State::complete;
    ShowPicture(imageComplete, kPictureSize);
    SwitchOnLevel(true);
}

// The open form of a side map, with SetAsBlocked as the closed one. These two are the setters that
// show the connector, each with its own sprite.
void NinjaMapLoader::SetAsSecret() {
    state_ = State::secret;
    ShowPicture(imageSecret, kPictureSize);
    SwitchOnLevel(true);
    if (object().sprite) object().sprite->name = kSecretCard;
    if (levelConnect != nullptr) {
        levelConnect->SetActive(true);
        levelConnect->sprite->name = imageLevUnblocked;
    }
}

// Besides the larger card, isMain has two later effects: ShowMetrics does not swap the picture for
// the complete one, and Press gives the red button's feedback. Moving the card is left to the
// caller.
void NinjaMapLoader::SetAsMain() {
    state_ = State::main;
    isMain = true;
    ShowPicture(imageMain, kMainPictureSize);
    SwitchOnLevel(true);
    if (object().sprite) object().sprite->name = kMainCard;
    if (object().rect) object().rect->size = kMainSize;
}

// The blocked flag set through SwitchOnLevel also governs the metrics that arrive later:
// GetAlarmsMetric keeps the alarm icon off and ShowStanding returns early.
void NinjaMapLoader::SetAsBlocked() {
    state_ = State::blocked;
    ShowPicture(imageBlocked, kPictureSize);
    SwitchOnLevel(false);
    engine::SetActive(alarmImage, false);
    if (object().sprite) object().sprite->tint = kDarkTint;
    if (levelConnect != nullptr) {
        levelConnect->SetActive(true);
        levelConnect->sprite->name = imageLevBlocked;
    }
    // Replaces the title that PlaceMaps wrote, so the card must be blocked after the maps are
    // placed.
    engine::SetText(object().FindChild("Caption"), "key card needed");
}

// Writes on the line left free by a blocked map's hidden figures.
void NinjaMapLoader::TellKeyHolder(const std::string& holder) {
    engine::SetText(note, "key in " + holder);
    engine::SetActive(note, true);
}

// Takes back what SetAsMain or SetAsSecret may have given the card: the flag, the picture, the
// size and the connector. It can therefore be applied after them, though a card that was moved
// stays where it is.
void NinjaMapLoader::SetAsAbsent() {
    state_ = State::absent;
    isMain = false;
    ShowPicture(imageAbsent, kPictureSize);
    SwitchOnLevel(false);
    engine::SetActive(alarmImage, false);
    engine::SetActive(levelConnect, false);
    if (object().sprite) {
        object().sprite->name = kCard;
        object().sprite->tint = kDarkTint;
    }
    if (object().rect) object().rect->size = kMapSize;
    engine::SetText(object().FindChild("Caption"), "no signal");
}

// Sets isComplete as well as building the text: 3 collected of 5 gives "3/5" and false. Missing
// stats count as 0 collected and a missing map as 0 offered, so a map that offers nothing passes
// this half of the test with 0 equal to 0.
std::string NinjaMapLoader::GetCollectedResourcesMetric() {
    const MapStats* stats = levelMapper->FindLevelStats(campaignN, index);
    const std::int32_t collected = stats != nullptr ? stats->completionStat : 0;
    const MapDescription* map = levelMapper->GetMap(campaignN, index);
    const std::int32_t offered = map != nullptr ? map->GetMapResources().Total() : 0;
    isComplete = collected == offered;
    return std::to_string(collected) + "/" + std::to_string(offered);
}

// Finishes the verdict that GetCollectedResourcesMetric began, so it has to run second. No alarms
// gives kNoAlarms, 1 to 3 give kSomeAlarms, and 4 or more give kManyAlarms, as do missing stats.
// The unplayed value is printed as "-" instead of a number.
std::string NinjaMapLoader::GetAlarmsMetric() {
    const MapStats* stats = levelMapper->FindLevelStats(campaignN, index);
    const std::int32_t alarms = stats != nullptr ? stats->alarmsStat : QuonLevelMapper::kUnplayedAlarms;
    alarmsColor_ = stats == nullptr || alarms >= 4 ? kManyAlarms : alarms >= 1 ? kSomeAlarms : kNoAlarms;
    if (number != nullptr && number->text) number->text->color = alarmsColor_;
    isComplete = isComplete && alarms == 0;
    engine::SetActive(alarmImage, !isBlocked);
    return alarms == QuonLevelMapper::kUnplayedAlarms ? "-" : std::to_string(alarms);
}

// Chooses between the figures and the "NOT PLAYED" note from the player's record. The standing is
// worked out before the blocked test, so a blocked map has one too, although DumpScreen reports
// null for it.
void NinjaMapLoader::ShowStanding() {
    const MapDescription* map = levelMapper->GetMap(campaignN, index);
    standing_ = map != nullptr ? screens::StandingOf(levelMapper->FindLevelStats(campaignN, index), *map)
                               : screens::RunStanding::unplayed;
    // Going on would turn a blocked map's figures back on or replace its "key in ..." note with
    // "NOT PLAYED".
    if (isBlocked) return;
    const bool unplayed = standing_ == screens::RunStanding::unplayed;
    engine::SetActive(percent, !unplayed);
    engine::SetActive(number, !unplayed);
    engine::SetActive(alarmImage, !unplayed);
    engine::SetText(note, "NOT PLAYED");
    engine::SetActive(note, unplayed);
    engine::SetActive(bestMark, standing_ == screens::RunStanding::best);
    if (unplayed && object().sprite) object().sprite->tint = kUnplayedTint;
}

// Only the feedback differs between the main map and the others; both then go through the list's
// LoadMap. The keeper and the list are set by PlaceMaps, and a card without either ignores the
// press.
void NinjaMapLoader::Press() {
    if (isBlocked || levelMapper == nullptr || levelList == nullptr) return;
    if (isMain) {
        screens::PressEffect(object(), levelMapper->pressRedButton, 3.75f);
    } else {
        screens::PressEffect(object(), levelMapper->pressBlueButton, 2.5f);
    }
    levelList->LoadMap(*this);
}

// ---- ChooseLevel ----

void ChooseLevel::Start() {
    levelMapper = &QuonLevelMapper::Create(engine());
    TellStartNotice(*levelMapper, saveNotice);
    TellSaveResult(levelMapper->SaveProgress(), saveNotice);
    // The sector was left on the keeper by the campaign list. A return from another screen reads
    // the same field, so the list opens on the same sector unless the field has changed meanwhile.
    LoadCampaign(levelMapper->campaignToLoad);
    engine::SetText(mtlDisp, std::to_string(levelMapper->totalCollectedQuonMetals));
    engine::SetText(btrDisp, std::to_string(levelMapper->totalCollectedQuonBatteries));
    engine::SetText(chpDisp, std::to_string(levelMapper->totalCollectedQuonChips));
    engine::SetActive(visitSign, levelMapper->visitFactory);
    engine::SetActive(visitInvSign, levelMapper->visitInventory);
}

// Only sectors 1 and 2 have a layout. Any other number, such as 3, places no cards, and the empty
// vector then turns on the "Empty" message.
void ChooseLevel::LoadCampaign(std::int32_t index) {
    campaign = index;
    engine::SetText(title, CampaignName(index));
    if (index == 1) SetCampaign1();
    if (index == 2) SetCampaign2();
    if (ninjaMapLoaders.empty()) {
        engine::SetActive(list != nullptr ? list->FindChild("Empty") : nullptr, true);
    }
}

float ChooseLevel::ColumnStep() const { return portrait ? 380.0f : 400.0f; }

// Landscape: two rows of five. Portrait: rows of three read top down, so the third row is the
// main map between its two side maps, and the tenth card stands alone below.
Vec2 ChooseLevel::MapPosition(std::int32_t i) const {
    const float step = ColumnStep();
    if (!portrait) {
        // With a step of 400 the columns fall at -800, -400, 0, 400 and 800. Index 7 is column 7 -
        // 5 = 2 of the lower row, which gives {0, -150}.
        return i < 5 ? Vec2{step * static_cast<float>(i) - 2 * step, 150}
                     : Vec2{step * static_cast<float>(i - 5) - 2 * step, -150};
    }
    constexpr float kRowStep = 335;
    constexpr float kTopRow = 500;
    constexpr float kLastRow = -540;  // clear of the main card, drawn larger and lower
    // The regular fourth row would be at 500 - 3 * 335 = -505, with its card's top at -375. The
    // first sector's main card, lowered to -220 and 300 tall, ends at -370, so -540 widens that
    // gap from 5 to 40.
    if (i >= 9) return {0, kLastRow};
    // Index 7 is column 7 % 3 - 1 = 0 and row 7 / 3 = 2, which gives {0, 500 - 670} = {0, -170}.
    return {step * static_cast<float>(i % 3 - 1), kTopRow - kRowStep * static_cast<float>(i / 3)};
}

// Adds the cards in index order so that Map(i) finds map i. A card is made even where the content
// has no map, which keeps the grid positions fixed; MarkAbsent restyles such cards afterwards.
void ChooseLevel::PlaceMaps(std::int32_t c) {
    for (std::int32_t i = 0; i < QuonLevelMapper::kLevelListMaps; ++i) {
        NinjaMapLoader& map = PlaceMapButton(*list, i, MapPosition(i));
        map.campaignN = c;
        map.levelMapper = levelMapper;
        map.levelList = this;
        ninjaMapLoaders.push_back(&map);
        if (const MapDescription* description = levelMapper->GetMap(c, i)) {
            engine::SetText(map.object().FindChild("Caption"), description->DisplayTitle());
        }
    }
    // Runs before the cards look up their stats, since ShowMetrics does that only after its delay.
    levelMapper->AddLevelListStats(c);
}

// Gives null for an index outside the vector, and so for every index before PlaceMaps has run.
// SetCampaign1 and SetCampaign2 use the result untested, relying on PlaceMaps for at least nine
// cards.
NinjaMapLoader* ChooseLevel::Map(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < ninjaMapLoaders.size() ? ninjaMapLoaders[static_cast<std::size_t>(i)]
                                                                          : nullptr;
}

namespace {

// Places the connector of side map `side` in the gap toward the main map beside it, a column
// `step` away.
void FaceMain(NinjaMapLoader& side, float toward, float step) {
    // The middle between the side card's edge, 150 from its centre, and the main card's near edge,
    // step - 180 away. A step of 400 gives (400 + 150 - 180) / 2 = 185, and portrait's 380 gives
    // 175.
    const float gapCentre = (step + kMapSize.x / 2 - kMainSize.x / 2) / 2;
    if (side.levelConnect != nullptr) side.levelConnect->rect->position = {toward * gapCentre, -10};
}

// The title of the campaign's listed map whose terminal holds `key`, "" when none does.
std::string KeyHolder(const QuonLevelMapper& keeper, const MapKey& key) {
    // Goes through the maps in list order and stops at the first holder. An empty result makes
    // SetCampaign1 leave the note off.
    for (std::int32_t i = 0; i < QuonLevelMapper::kLevelListMaps; ++i) {
        const MapDescription* map = keeper.GetMap(key.campaign, i);
        if (map == nullptr) continue;
        const std::vector<MapKey> held = screens::MapKeysHeld(*map);
        if (std::ranges::any_of(held, [&](const MapKey& k) { return k.IsSameKey(key); })) return map->DisplayTitle();
    }
    return {};
}

// A list index the content holds no map for can be neither played nor scored.
void MarkAbsent(const QuonLevelMapper& keeper, const std::vector<NinjaMapLoader*>& maps) {
    for (NinjaMapLoader* map : maps) {
        if (keeper.GetMap(map->campaignN, map->index) == nullptr) map->SetAsAbsent();
    }
}

}  // namespace

// Map 7 is the main map, with side maps 6 and 8 next to it. The cards must exist before they are
// styled, and MarkAbsent comes last so that a missing map loses whatever look it was given here.
void ChooseLevel::SetCampaign1() {
    PlaceMaps(1);
    for (std::int32_t side : {6, 8}) {
        NinjaMapLoader& map = *Map(side);
        // Map 6 lies left of the main map, so its connector goes to its right; map 8 is the mirror
        // case.
        FaceMain(map, side == 6 ? 1.0f : -1.0f, ColumnStep());
        if (GetBlockingStatus(1, side)) {
            map.SetAsBlocked();
            if (const std::string holder = KeyHolder(*levelMapper, {false, 1, side}); !holder.empty()) {
                map.TellKeyHolder(holder);
            }
        } else {
            map.SetAsSecret();
        }
    }
    NinjaMapLoader& main = *Map(7);
    main.SetAsMain();
    // Sets the larger card lower in its row. It is 40 taller than its neighbours, so after the
    // move its top edge is 30 below theirs.
    main.object().rect->position = MapPosition(7) + Vec2{0, -50};
    MarkAbsent(*levelMapper, ninjaMapLoaders);
}

// Here map 8 is the main map and keeps its grid position. There are no side maps, so no locks are
// checked and no connectors shown.
void ChooseLevel::SetCampaign2() {
    PlaceMaps(2);
    Map(8)->SetAsMain();
    MarkAbsent(*levelMapper, ninjaMapLoaders);
}

bool ChooseLevel::GetBlockingStatus(std::int32_t cmp, std::int32_t mp) const {
    return levelMapper->GetBlockingStatus(cmp, mp);
}

void ChooseLevel::Update() {
    if (screens::BackKeyPressed(input())) BackToCampaigns();
}

void ChooseLevel::BackToCampaigns() {
    // The back key and the BACK button both come here, so pressing one after the other still
    // leaves only once.
    if (leaving_) return;
    leaving_ = true;
    if (BackButton != nullptr) screens::PressEffect(*BackButton, levelMapper->pressBlueArrow, 2);
    screens::LeaveFor(*this, shade, kCampaignListScene, kBackDelay);
}

// Clears expectMapToLoad on the shared keeper before leaving, so a value left true earlier does
// not reach the inventory scene. LoadEquipment does the same on the way to the factory.
void ChooseLevel::LoadInventory() {
    levelMapper->expectMapToLoad = false;
    Navigator::Of(engine()).Go(*this, shade, {kInventoryScene, kLevelListScene}, kBackDelay);
}

void ChooseLevel::LoadEquipment() {
    levelMapper->expectMapToLoad = false;
    Navigator::Of(engine()).Go(*this, shade, {kFactoryScene, kLevelListScene}, kBackDelay);
}

// Clears the flags in place, so the number of steps stays the same. Only the keeper's copy in
// memory changes; no save is started here.
void ChooseLevel::ResetTutorial() { std::fill(levelMapper->tutorialSteps.begin(), levelMapper->tutorialSteps.end(), false); }

namespace {

// The map is chosen as the briefing is loaded: scene loads wait for the end of the frame.
engine::Sequence SetMapLater(QuonLevelMapper& keeper, std::int32_t campaign, std::int32_t map) {
    // The two numbers are copied into the coroutine, so it does not need the pressed card after
    // this. The keeper is held by reference and must outlive the wait.
    co_await engine::Wait(static_cast<float>(kMapDelay));
    keeper.SetMap(campaign, map);
}

}  // namespace

void ChooseLevel::LoadMap(NinjaMapLoader& map) {
    StartSequence(SetMapLater(*levelMapper, map.campaignN, map.index));
    Navigator::Of(engine()).Go(*this, shade, {kBriefingScene, kLevelListScene}, kMapDelay);
}

// Reports what is on show rather than what was computed: an unplayed map has null percent and
// alarms because its labels are hidden. Blocked and absent maps get a null standing, and the
// totals read 0 until the controller has a keeper.
OrderedJson ChooseLevel::DumpScreen() const {
    OrderedJson maps = OrderedJson::array();
    for (const NinjaMapLoader* map : ninjaMapLoaders) {
        maps.push_back({{"index", map->index},
                        {"state", StateName(map->state())},
                        {"percent", ShownText(map->percent)},
                        {"alarms", ShownText(map->number)},
                        {"alarmsColor", Shown(map->number) ? OrderedJson(screens::HexText(map->alarmsColor())) : OrderedJson(nullptr)},
                        {"alarmIcon", Shown(map->alarmImage)},
                        {"blocked", map->isBlocked},
                        {"standing", map->isBlocked || map->state() == NinjaMapLoader::State::absent
                                         ? OrderedJson(nullptr)
                                         : OrderedJson(screens::StandingName(map->standing()))}});
    }
    OrderedJson dump;
    dump["campaign"] = campaign;
    dump["maps"] = std::move(maps);
    dump["totals"] = {{"metals", levelMapper ? levelMapper->totalCollectedQuonMetals : 0},
                      {"batteries", levelMapper ? levelMapper->totalCollectedQuonBatteries : 0},
                      {"chips", levelMapper ? levelMapper->totalCollectedQuonChips : 0}};
    dump["signs"] = {{"factory", Shown(visitSign)}, {"inventory", Shown(visitInvSign)}};
    dump["notice"] = screens::NoticeDump(saveNotice);
    return dump;
}

// ---- scenes ----

void BuildCampaignList(engine::Engine& engine, SceneObject& root) {
    SceneObject& scene = root.AddChild("ChooseCampaign");
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(scene, "Canvas", portrait);
    Backdrop(canvas, "CHOOSE A SECTOR", "Replay the decks of the craft you have reached", portrait);
    auto& controller = scene.AddComponent<ChooseCampaign>();
    controller.portrait = portrait;
    // Only the empty container is made here. The cards are added after the start delay and copy
    // the controller's shade pointer then, so the shade has to be set during the build.
    controller.list = &screens::Widget(canvas, "CampaignList", portrait ? RectTransform::At({0.5f, 0.5f}, {1040, 1300}, {0, -20})
                                                                        : RectTransform::At({0.5f, 0.5f}, {1800, 620}, {0, -30}));
    // The portrait pair reaches 270 + 250 = 520 to each side, the container's full width. At 0.9
    // that becomes 468, which leaves a margin.
    if (portrait) controller.list->SetLocalScale({0.9f, 0.9f, 1});
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine);
    Navigator& navigator = Navigator::Of(engine);
    // Back leads where the screen that opened the list asked, else to the current hub.
    controller.backScene = navigator.request().scene == kCampaignListScene ? navigator.BackScene(keeper)
                                                                            : QuonLevelMapper::HubScene(keeper.currentCampaign);
    screens::TextButton(canvas, "back", RectTransform::At({0, 0}, {240, 96}, {170, 90}), "BACK",
                        [&controller] { controller.Back(); });
    controller.shade = &screens::AddShade(canvas);
}

// Lays out the fixed parts and gives the controller pointers to those it fills in later. The title
// starts empty and the totals at "0", because ChooseLevel::Start writes them once it has the
// keeper.
void BuildLevelList(engine::Engine& engine, SceneObject& root) {
    SceneObject& scene = root.AddChild("ChooseLevel");
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(scene, "Canvas", portrait);
    auto& controller = scene.AddComponent<ChooseLevel>();
    controller.portrait = portrait;
    controller.title = &Backdrop(canvas, "", "Choose a deck to replay", portrait);
    controller.list = &screens::Widget(canvas, "MapList", portrait ? RectTransform::At({0.5f, 0.5f}, {1040, 1400}, {0, 30})
                                                                   : RectTransform::At({0.5f, 0.5f}, {1900, 700}, {0, -10}));
    // The list's own spacing is wide: drawn a little smaller, it keeps a margin at the edges.
    controller.list->SetLocalScale(portrait ? engine::Vec3{0.85f, 0.85f, 1} : engine::Vec3{0.9f, 0.9f, 1});
    // Stays hidden unless LoadCampaign ends with no cards, and is found there by the child name
    // "Empty".
    screens::Label(*controller.list, "Empty", RectTransform::Stretch(), "No decks of this sector can be replayed yet",
                   screens::look::kBodyFont, engine::TextAlign::Center, screens::look::kDimText)
        .SetActive(false);

    // Portrait: the bar is two lines, Back and the totals above the three screen buttons.
    SceneObject& bar = portrait ? Card(canvas, "BottomBar", RectTransform::At({0.5f, 0}, {1040, 250}, {0, 150}), "lists_bar")
                                : Card(canvas, "BottomBar", RectTransform::At({0.5f, 0}, {1880, 130}, {0, 76}), "lists_bar");
    // In the portrait bar, 250 tall, buttons 90 high centred at 60 and -60 leave 30 between the
    // lines and 20 at the top and bottom.
    constexpr float upper = 60;
    constexpr float lower = -60;
    controller.BackButton = &screens::TextButton(
        bar, "back", portrait ? RectTransform::At({0, 0.5f}, {220, 90}, {130, upper}) : RectTransform::At({0, 0.5f}, {220, 90}, {130, 0}),
        "BACK", [&controller] { controller.BackToCampaigns(); });
    SceneObject& totals = screens::Widget(bar, "Totals", portrait ? RectTransform::At({0.5f, 0.5f}, {620, 100}, {120, upper})
                                                                  : RectTransform::At({0.5f, 0.5f}, {620, 100}, {-240, 0}));
    // The totals stand 200 apart. Each icon and figure covers about 152, so roughly 48 stays free
    // between neighbours.
    controller.mtlDisp = &ResourceTotal(totals, "Metals", "icon_metal", -200);
    controller.btrDisp = &ResourceTotal(totals, "Batteries", "icon_battery", 0);
    controller.chpDisp = &ResourceTotal(totals, "Chips", "icon_chip", 200);
    SceneObject& factory = screens::TextButton(
        bar, "factory", portrait ? RectTransform::At({0.5f, 0.5f}, {300, 90}, {-330, lower}) : RectTransform::At({1, 0.5f}, {250, 90}, {-720, 0}),
        "FACTORY", [&controller] { controller.LoadEquipment(); });
    // The sign belongs to the button, so it keeps to the button's corner in both layouts.
    controller.visitSign = &VisitSign(factory);
    SceneObject& inventory = screens::TextButton(
        bar, "inventory", portrait ? RectTransform::At({0.5f, 0.5f}, {300, 90}, {0, lower}) : RectTransform::At({1, 0.5f}, {250, 90}, {-450, 0}),
        "INVENTORY", [&controller] { controller.LoadInventory(); });
    controller.visitInvSign = &VisitSign(inventory);
    SceneObject& reset = screens::TextButton(
        bar, "reset tutorial", portrait ? RectTransform::At({0.5f, 0.5f}, {300, 90}, {330, lower}) : RectTransform::At({1, 0.5f}, {240, 90}, {-170, 0}),
        "RESET TUTORIAL", [&controller] { controller.ResetTutorial(); }, screens::ButtonStyle::danger);
    // The long caption gets a smaller font. The child name "label" must match the one TextButton
    // gives, since the result is used without a null test.
    reset.FindChild("label")->text->fontSize = screens::look::kSmallFont;
    // Between the heading and the decks.
    controller.saveNotice = &screens::Notice(canvas, "SaveNotice", portrait ? RectTransform::At({0.5f, 1}, {1000, 136}, {0, -228})
                                                                            : RectTransform::At({0.5f, 1}, {1500, 136}, {0, -228}));
    controller.shade = &screens::AddShade(canvas);
}

}  // namespace quon
