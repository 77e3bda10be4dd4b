// The editor's side panel: undo, redo, save, the live proof, and the rows of the selection's
// properties or of the map's own fields, each stepped by its two buttons.

#include <algorithm>
#include <utility>

#include "content/content.hpp"
#include "content/enum_names.hpp"
#include "content/kind_entries.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/text_wrap.hpp"
#include "entities/entity_templates.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/editor/editor_parts.hpp"
#include "screens/editor/editor_screen.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

constexpr engine::Vec2 kPanelSize = kEditorPanelSize;
constexpr float kRowHeight = 62;
// Rows go down from here in steps of kRowHeight: 370, 432, 494.
constexpr float kFirstRow = 370;  // from the panel's top
constexpr engine::Vec2 kStepButton{60, 54};
constexpr std::int32_t kCampaigns = 7;
constexpr std::int32_t kMaxSchemeTier = 9;
constexpr std::int32_t kMapsPerCampaign = 9;

std::string Cell(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The next of `options` from `now`, `step` along, round the ends.
template <class T>
T Cycle(const std::vector<T>& options, const T& now, int step) {
    // A value that is not among the options counts as the first, so a step of 1 from it gives the
    // second. The options must not be empty, as their count is the divisor below.
    const auto at = std::find(options.begin(), options.end(), now);
    const auto n = static_cast<std::ptrdiff_t>(options.size());
    const std::ptrdiff_t from = at == options.end() ? 0 : at - options.begin();
    // C++ keeps the sign in a remainder, so n is added before the second one. With 4 options, one
    // step back from 0 gives -1, then 3, the last option.
    return options[static_cast<std::size_t>(((from + step) % n + n) % n)];
}

template <class E>
std::vector<std::string> EnumNames() {
    // The names come in the order of the enum's table, which is the order the step buttons go
    // through them.
    std::vector<std::string> out;
    for (const auto& [value, name] : EnumTraits<E>::entries) out.emplace_back(name);
    return out;
}

std::string KeyText(const std::optional<MapKey>& key) {
    if (!key) return "none";
    return "campaign " + std::to_string(key->campaign) + " map " + std::to_string(key->map);
}

std::vector<std::optional<MapKey>> KeyOptions() {
    // "None" comes first, then 7 * 9 = 63 keys. Campaigns count from 1 and maps from 0.
    std::vector<std::optional<MapKey>> out{std::nullopt};
    for (std::int32_t c = 1; c <= kCampaigns; ++c) {
        for (std::int32_t m = 0; m < kMapsPerCampaign; ++m) out.push_back(MapKey{false, c, m});
    }
    return out;
}

// The row's caption, the control names' middle word, and the value as shown.
struct PropertyRow {
    const char* caption;
    const char* control;
};

// The second word becomes part of a control's name: "gives" ends up as "prop gives -" and "prop
// gives +". Changing one renames the buttons, while changing a caption alters only what is read on
// the panel.
PropertyRow RowOf(EntityProperty property) {
    using P = EntityProperty;
    switch (property) {
        case P::active: return {"Active", "active"};
        case P::facing: return {"Facing", "facing"};
        case P::artifactType: return {"Gives", "gives"};
        case P::lootAmount: return {"Amount", "amount"};
        case P::schemeTier: return {"Scheme part", "tier"};
        case P::device: return {"Device", "device"};
        case P::mapKey: return {"Key card", "card"};
        case P::note: return {"Note", "note"};
        case P::alarmSupress: return {"Alarms off", "alarms"};
        case P::secretType: return {"Wall", "wall"};
        case P::blockColour: return {"Colour", "colour"};
        case P::blockFull: return {"Filled", "filled"};
        case P::helpImage: return {"Help picture", "help"};
        case P::radarRadius: return {"Radius", "radius"};
        case P::keyLink: return {"Opens door", "link"};
    }
    return {"", ""};
}

// The map is needed as well as the entity because a key's link to its door is kept in the map's
// list of connections, not in the entity.
std::string ValueText(const MapDescription& map, const DroidDescription& entity, EntityProperty property) {
    using P = EntityProperty;
    switch (property) {
        case P::active: return entity.active ? "on" : "off";
        case P::facing: return entity.lookR ? "right" : "left";
        case P::artifactType: return EnumLabel(entity.artifactType);
        case P::lootAmount: return std::to_string(entity.lootAmount);
        case P::schemeTier: return std::to_string(entity.QuonSchemeTier);
        case P::device: return entity.ninjaDevice.Name.empty() ? "none" : entity.ninjaDevice.Name;
        case P::mapKey: return KeyText(entity.mapKey);
        case P::note: return entity.note ? std::to_string(entity.note->ID) : "none";
        // Zero is shown as "all", not as a number.
        case P::alarmSupress: return entity.alarmSupressFactor == 0 ? "all" : std::to_string(entity.alarmSupressFactor);
        case P::secretType: return EnumLabel(entity.secretType);
        case P::blockColour: return EnumLabel(entity._BlockType);
        case P::blockFull: return entity.isBlockFull ? "yes" : "no";
        case P::helpImage: return entity.droidHelpImage.empty() ? "none" : entity.droidHelpImage;
        case P::radarRadius: return std::to_string(entity.RadarRadius);
        case P::keyLink:
            // Searches for the link that starts at this entity and shows the index of the tile it
            // leads to.
            for (const KeyTileConnection& link : map.keyTileConnections) {
                if (link.key == entity.index) return "#" + std::to_string(link.tile);
            }
            return "none";
    }
    return {};
}

}  // namespace

void BuildPanel(SceneObject& canvas, MapEditorScreen& screen) {
    // Builds the parts that stay while the rows below them come and go. DrawPanel replaces only
    // the rows.
    SceneObject& panel = screens::Panel(canvas, "Panel", screen.layout->panel);
    // The parts are laid out in kPanelSize units and scaled together, so one set of positions
    // serves each layout.
    panel.SetLocalScale({screen.layout->panelScale, screen.layout->panelScale, 1});
    screen.panel = &panel;
    // The three buttons are centred a third of the panel apart and are 16 narrower than a third,
    // which leaves a gap of 16 between them.
    const float third = kPanelSize.x / 3;
    screens::TextButton(panel, "undo", RectTransform::At({0.5f, 1}, {third - 16, 70}, {-third, -50}), "UNDO",
                        [&screen] { screen.Undo(); });
    screens::TextButton(panel, "redo", RectTransform::At({0.5f, 1}, {third - 16, 70}, {0, -50}), "REDO",
                        [&screen] { screen.Redo(); });
    screens::TextButton(panel, "save", RectTransform::At({0.5f, 1}, {third - 16, 70}, {third, -50}), "SAVE",
                        [&screen] { screen.Save(); });
    screen.proofText = &screens::Label(panel, "proof", RectTransform::At({0.5f, 1}, {kPanelSize.x - 40, 84}, {0, -138}), "",
                                       screens::look::kSmallFont, engine::TextAlign::Center, screens::look::kGold);
    // The proof's text changes in length while its box stays the same.
    screen.proofText->text->shrinkToFit = true;
    screen.playButton = &screens::TextButton(panel, "play solution", RectTransform::At({0.5f, 1}, {kPanelSize.x / 2 - 20, 64}, {-kPanelSize.x / 4, -222}),
                                             "PLAY SOLUTION", [&screen] { screen.PlaySolution(); });
    SceneObject& testPlay = screens::TextButton(panel, "test play", RectTransform::At({0.5f, 1}, {kPanelSize.x / 2 - 20, 64}, {kPanelSize.x / 4, -222}),
                                                "TEST PLAY (P)", [&screen] { screen.TestPlay(); }, screens::ButtonStyle::main);
    // At the body size these two captions run into their frames.
    for (SceneObject* button : {screen.playButton, &testPlay}) button->FindChild("label")->text->fontSize = screens::look::kSmallFont;
}

void MapEditorScreen::DrawPanel() {
    // The rows are thrown away and built again at each call, so no row has to be updated in step
    // with the map. The exception is typing, which changes its label in place.
    if (rows_ != nullptr) rows_->Destroy();
    rows_ = &screens::Widget(*panel, "rows", RectTransform::Stretch());
    shownRows_.clear();
    // The label belonged to the rows just destroyed. TextRow sets the pointer again if a field is
    // still being typed.
    draftLabel_ = nullptr;
    const MapDescription& map = Editor().Map();
    float y = kFirstRow;
    // The header has a fixed place 306 below the panel's top and does not move y, so the first row
    // stays at kFirstRow with or without one.
    auto header = [&](const std::string& text) {
        screens::Label(*rows_, "header", RectTransform::At({0.5f, 1}, {kPanelSize.x - 40, 50}, {0, -kFirstRow + 64}), text,
                       screens::look::kBodyFont, engine::TextAlign::Center, screens::look::kText);
    };
    // During playback the panel shows only the step count and offers no row that could edit the
    // map. This branch reads answer_, so playing_ may be set only while there is an answer.
    if (playing_) {
        header("Playing the par run");
        PanelRow(y, "step", "Step " + std::to_string(playStep_) + " of " + std::to_string(answer_->answer.parRun.size()),
                 nullptr);
    } else {
        switch (selected_.kind) {
            case Selection::Kind::map:
                header("The map");
                DrawMapFields(y);
                break;
            case Selection::Kind::hero:
                header("Hero's start " + Cell(map.heroXPos, map.heroYPos));
                // There are only two facings, so both buttons flip it and the step's direction is
                // ignored.
                PanelRow(y, FieldName(MapField::heroFacing), std::string("Facing: ") + (map.heroLookR ? "right" : "left"),
                         [this](int) { Edited(Editor().SetMapField(MapField::heroFacing, !Editor().Map().heroLookR)); });
                PanelRow(y, "hint", "Drag it to another cell", nullptr);
                break;
            case Selection::Kind::exit:
                header("Exit " + Cell(map.ExitX, map.ExitY));
                PanelRow(y, "hint", "Drag it to another cell", nullptr);
                break;
            case Selection::Kind::entity:
                // The selection holds an index, which is looked up again at each drawing. If no
                // entry has it, neither header nor rows are drawn.
                if (const DroidDescription* entity = map.FindEntry(selected_.index)) {
                    header(KindCaption(entity->droidType) + " #" + std::to_string(entity->index) + " " +
                           Cell(entity->xpos, entity->ypos));
                    // Moves y past the properties it draws, which is how the warnings end up below
                    // them.
                    DrawProperties(*entity, y);
                    // The check's word on this cell, below what can be changed about it.
                    for (const CellWarning& warning : warnings_) {
                        // A cell can have more than one warning; each match gets its own row.
                        if (warning.cell == std::pair(entity->xpos, entity->ypos)) {
                            PanelRow(y, "warning", warning.warning.problem, nullptr);
                        }
                    }
                }
                break;
        }
    }
    // The proof's parts stand outside the rows, so rebuilding the rows does not refresh them.
    ShowProof();
}

void MapEditorScreen::PanelRow(float& y, const std::string& name, const std::string& text, std::function<void(int)> step) {
    // Keeps the row as plain text beside the drawn one. UpdateText relies on this name to find the
    // row being typed.
    shownRows_.emplace_back(name, text);
    // Without a step the row is a centred line over the full width. With one, the label gives up
    // 150 on the right for the buttons, and its centre moves left by half of that, 75.
    const float left = step ? 150.0f : 0.0f;
    SceneObject& label = screens::Label(*rows_, "row " + name, RectTransform::At({0.5f, 1}, {kPanelSize.x - 60 - left, kRowHeight - 6}, {-left / 2, -y}),
                                        text, screens::look::kSmallFont, step ? engine::TextAlign::Left : engine::TextAlign::Center,
                                        screens::look::kText);
    label.text->shrinkToFit = true;
    if (step) {
        // Each button copies the step function, so it does not depend on this call's parameter.
        // The buttons differ only in the sign they pass.
        screens::TextButton(*rows_, name + " -", RectTransform::At({1, 1}, kStepButton, {-120, -y}), "<", [step] { step(-1); });
        screens::TextButton(*rows_, name + " +", RectTransform::At({1, 1}, kStepButton, {-50, -y}), ">", [step] { step(1); });
    }
    // y belongs to the caller and comes back moved on, so rows stack in the order of the calls.
    y += kRowHeight;
}

std::string FieldName(MapField field) {
    // The name is both the visible caption and the key under which UpdateText finds a field's row,
    // so no two fields may share one.
    switch (field) {
        case MapField::name: return "name";
        case MapField::title: return "title";
        case MapField::description: return "briefing";
        case MapField::complexity: return "difficulty";
        case MapField::floor: return "floor";
        case MapField::heroFacing: return "hero facing";
    }
    return {};
}

void MapEditorScreen::TextRow(float& y, MapField field, const std::string& value) {
    const std::string name = FieldName(field);
    const bool typing = typing_ == field;
    // The draft is recorded without the "|" that marks the typing position on the button.
    shownRows_.emplace_back(name, typing ? draft_ : value);
    screens::Label(*rows_, "caption " + name, RectTransform::At({0, 1}, {150, kRowHeight - 6}, {100, -y}), name,
                   screens::look::kSmallFont, engine::TextAlign::Left, screens::look::kDimText);
    SceneObject& button = screens::TextButton(*rows_, "field " + name, RectTransform::At({1, 1}, {370, kRowHeight - 8}, {-205, -y}),
                                              typing ? draft_ + "|" : value, [this, field, value] {
                                                  // A press on the field being typed ends the typing
                                                  // and keeps the draft; a press on another field
                                                  // starts typing there. The check is made at the
                                                  // press, not when the row was drawn.
                                                  if (typing_ == field) {
                                                      EndText(true);
                                                  } else {
                                                      BeginText(field, value);
                                                  }
                                              }, screens::ButtonStyle::entry);
    if (typing) {
        // Kept so that UpdateText can change the text at each key without rebuilding the rows.
        draftLabel_ = button.FindChild("label");
        if (draftLabel_ != nullptr && draftLabel_->text) draftLabel_->text->color = screens::look::kGold;
    }
    y += kRowHeight;
}

void MapEditorScreen::DrawMapFields(float& y) {
    // The first three fields are typed and the others stepped. The difficulty and floor rows pass
    // only their field and direction, and StepMapField works out the new value.
    const MapDescription& map = Editor().Map();
    TextRow(y, MapField::name, map.name);
    TextRow(y, MapField::title, map.title);
    TextRow(y, MapField::description, map.description);
    PanelRow(y, "difficulty", "Difficulty: " + std::to_string(map.complexity),
             [this](int step) { StepMapField(MapField::complexity, step); });
    PanelRow(y, "floor", "Floor: " + EnumLabel(map._tileType), [this](int step) { StepMapField(MapField::floor, step); });
    PanelRow(y, "width", "Width: " + std::to_string(map.XSize), [this](int step) {
        // The size is read at the press, so the step starts from the board as it is then. The
        // other side is passed on unchanged.
        const MapDescription& now = Editor().Map();
        Edited(Editor().Resize(now.XSize + step, now.YSize));
    });
    PanelRow(y, "height", "Height: " + std::to_string(map.YSize), [this](int step) {
        const MapDescription& now = Editor().Map();
        Edited(Editor().Resize(now.XSize, now.YSize + step));
    });
}

void MapEditorScreen::DrawProperties(const DroidDescription& entity, float& y) {
    const MapDescription& map = Editor().Map();
    // The callbacks keep the index rather than the entity, since a reference need not survive an
    // edit of the map.
    const std::int32_t index = entity.index;
    for (const EntityProperty property : PropertiesOf(entity.droidType)) {
        const PropertyRow row = RowOf(property);
        PanelRow(y, std::string("prop ") + row.control, std::string(row.caption) + ": " + ValueText(map, entity, property),
                 [this, index, property](int step) {
                     // Looks the entity up again at the press; if it is gone, the press does
                     // nothing.
                     if (const DroidDescription* now = Editor().Map().FindEntry(index)) StepProperty(*now, property, step);
                 });
    }
    // Placed from the panel's bottom, so it does not move with the number of properties. It
    // belongs to the rows and goes away with them when the selection changes.
    screens::TextButton(*rows_, "remove", RectTransform::At({0.5f, 0}, {kPanelSize.x / 2, 64}, {0, 84}), "REMOVE",
                        [this] { RemoveSelected(); }, screens::ButtonStyle::danger);
}

void MapEditorScreen::StepProperty(const DroidDescription& entity, EntityProperty property, int step) {
    // Text still being typed is committed first, as its own edit, before the property is changed.
    EndText(true);
    using P = EntityProperty;
    const QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    const Content& content = keeper.content();
    const MapDescription& map = Editor().Map();
    // Numbers stop at their limits instead of going round: a scheme tier of 9 stepped up is
    // clamped from 10 back to 9.
    auto bounded = [step](std::int32_t now, std::int32_t low, std::int32_t high) {
        return std::clamp(now + step, low, high);
    };
    // The cases fall into three groups: yes-or-no values flip whatever the direction, numbers are
    // clamped, and lists go round through Cycle. Enum values travel as their names.
    PropertyValue value;
    switch (property) {
        case P::active: value = !entity.active; break;
        case P::facing: value = !entity.lookR; break;
        case P::blockFull: value = !entity.isBlockFull; break;
        case P::artifactType: value = Cycle(EnumNames<ArtifactType>(), EnumLabel(entity.artifactType), step); break;
        case P::secretType: value = Cycle(EnumNames<SecretType>(), EnumLabel(entity.secretType), step); break;
        case P::blockColour: value = Cycle(EnumNames<blockType>(), EnumLabel(entity._BlockType), step); break;
        case P::lootAmount: value = bounded(entity.lootAmount, 0, MapDescription::kMaxLootAmount); break;
        case P::schemeTier: value = bounded(entity.QuonSchemeTier, 1, kMaxSchemeTier); break;
        case P::alarmSupress: value = bounded(entity.alarmSupressFactor, 0, 100); break;
        case P::radarRadius: value = bounded(entity.RadarRadius, 0, MapDescription::kMaxBoardSide); break;
        // Starts with "none", so one step back from no key gives the last map of the last
        // campaign.
        case P::mapKey: value = Cycle(KeyOptions(), entity.mapKey, step); break;
        case P::device: {
            // The empty name stands for no device and comes first, so stepping past the last
            // device returns to none.
            std::vector<std::string> names{""};
            for (const NinjaDevice& device : content.Devices().devices) names.push_back(device.Name);
            value = Cycle(names, entity.ninjaDevice.Name, step);
            break;
        }
        case P::note: {
            // Zero stands for no note, in the list as well as for an entity without one.
            std::vector<std::int32_t> ids{0};
            for (const NoteRef& note : content.Notes().tovinNotes) ids.push_back(note->ID);
            value = Cycle(ids, entity.note ? entity.note->ID : 0, step);
            break;
        }
        case P::helpImage: {
            // The choices are the pictures of the entity kinds, after an empty name for none.
            // Kinds without a view or a sprite add nothing.
            std::vector<std::string> pictures{""};
            for (const KindEntry& row : kKindEntries) {
                const KindView* view = FindKindView(row.type);
                if (view != nullptr && !view->sprite.empty()) pictures.emplace_back(view->sprite);
            }
            value = Cycle(pictures, entity.droidHelpImage, step);
            break;
        }
        case P::keyLink: {
            // -1 stands for no door. With doors 4 and 9 on the map the list is {-1, 4, 9}, so a
            // step forward from 9 unlinks the key.
            std::vector<std::int32_t> doors{-1};
            for (const DroidDescription* entry : map.AllEntries()) {
                const KindEntry* row = FindKindEntry(entry->droidType);
                if (row != nullptr && row->door) doors.push_back(entry->index);
            }
            // The link lives in the map, so the present door has to be found there. If the key has
            // no link this stays at -1, the first option.
            std::int32_t now = -1;
            for (const KeyTileConnection& link : map.keyTileConnections) {
                if (link.key == entity.index) now = link.tile;
            }
            value = Cycle(doors, now, step);
            break;
        }
    }
    // Every case only works out a value; the change itself is made here, in one place.
    Edited(Editor().SetProperty(entity.index, property, value));
}

void MapEditorScreen::StepMapField(MapField field, int step) {
    // As for a property, a draft is committed before the step.
    EndText(true);
    const MapDescription& map = Editor().Map();
    if (field == MapField::floor) {
        Edited(Editor().SetMapField(field, Cycle(EnumNames<hubDoorType>(), EnumLabel(map._tileType), step)));
    } else {
        // Any field other than the floor is treated as the difficulty, so only these two may be
        // passed. It stops at 0: a step down from 0 gives -1, which becomes 0 again.
        Edited(Editor().SetMapField(field, std::max(0, map.complexity + step)));
    }
}

// ---------------------------------------------------------------- typing into a field

void MapEditorScreen::BeginText(MapField field, const std::string& value) {
    // Ends the typing in another field and keeps its draft. This must come before the two
    // assignments below, because EndText reads and clears the same members.
    EndText(true);
    typing_ = field;
    draft_ = value;
    // Redrawn so that the field's button shows the draft and its typing mark.
    DrawPanel();
}

void MapEditorScreen::EndText(bool keep) {
    // Does nothing when no field is being typed, so the step methods can call it without checking.
    if (!typing_) return;
    const MapField field = *typing_;
    // Cleared before the redraw, or TextRow would still draw the field as being typed. The field
    // is copied first because it is needed below.
    typing_.reset();
    // Anything other than the name and the title is taken for the description, so typing_ may hold
    // only one of these three.
    const std::string& now = field == MapField::name ? Editor().Map().name
                             : field == MapField::title ? Editor().Map().title
                                                        : Editor().Map().description;
    // An unchanged or discarded draft makes no edit and only redraws the panel with the map's own
    // value.
    if (keep && draft_ != now) {
        Edited(Editor().SetMapField(field, draft_));
    } else {
        DrawPanel();
    }
}

void MapEditorScreen::UpdateText() {
    // Needs a field being typed, since typing_ is dereferenced at the end. Escape drops the draft
    // and Enter keeps it; both return before this frame's other keys are read.
    const engine::InputSnapshot& keys = input();
    if (keys.KeyPressed(engine::Key::Escape)) {
        EndText(false);
        return;
    }
    if (keys.KeyPressed(engine::Key::Return) || keys.KeyPressed(engine::Key::KeypadEnter)) {
        EndText(true);
        return;
    }
    const std::string before = draft_;
    // Removes a whole character, which can be several bytes long, and does so before the typed
    // text is added: "abc" with Backspace and "d" in one frame becomes "abd".
    if (keys.KeyPressed(engine::Key::Backspace)) engine::DropLastCodePoint(draft_);
    for (const char c : keys.typed()) {
        // A line break would end the field's one line; the briefing's lines wrap as it is shown.
        if (c != '\n' && c != '\r') draft_.push_back(c);
    }
    // Frames that leave the draft as it was end here, for example when no key was pressed.
    if (draft_ == before) return;
    // The label is changed in place, without a redraw, so the recorded row must be brought up to
    // date as well or it would keep the older text.
    engine::SetText(draftLabel_, draft_ + "|");
    for (auto& [name, value] : shownRows_) {
        if (name == FieldName(*typing_)) value = draft_;
    }
}

}  // namespace quon
