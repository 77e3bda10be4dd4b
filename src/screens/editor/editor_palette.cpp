/*
 * Supplies the map editor's palette: captions and pictures for the kinds of entity, the fixed list
 * of brushes, and the grid of buttons that offers them. The list is built once and then shared,
 * and an entry's position in it is the number a button passes to the screen when it is pressed or
 * dragged. The caption and picture functions work from a kind or an entry alone, so they can also
 * serve entities already on the map.
 */
#include <utility>

#include "content/enum_names.hpp"
#include "content/kind_entries.hpp"
#include "engine/canvas.hpp"
#include "entities/board_looks.hpp"
#include "entities/entity_templates.hpp"
#include "screens/editor/editor_parts.hpp"
#include "screens/editor/editor_screen.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

namespace {

using engine::RectTransform;

constexpr engine::Vec2 kEntrySize{140, 92};
constexpr float kEntryGap = 8;

}  // namespace

// A kind without a caption of its own falls back to its enum label, so it still shows some text.
std::string KindCaption(DroidType type) {
    switch (type) {
        case DroidType::robot: return "Patrol";
        case DroidType::alerted: return "Alerted";
        case DroidType::hunter: return "Hunter";
        case DroidType::turret: return "Turret";
        case DroidType::fastalerted: return "Fast alerted";
        case DroidType::mine: return "Mine";
        case DroidType::droidRadar: return "Radar";
        case DroidType::droidDisguise: return "Disguise";
        case DroidType::card: return "Terminal";
        case DroidType::trap: return "Wall trap";
        case DroidType::blocked: return "Barrier";
        case DroidType::secretCard: return "Hidden box";
        case DroidType::train: return "Train";
        case DroidType::linecard: return "Sensor";
        default: return EnumLabel(type);
    }
}

std::string EntitySprite(const DroidDescription& entry) {
    // These three kinds change their picture with the entry's own fields, so they are settled
    // before the general lookup by kind.
    switch (entry.droidType) {
        case DroidType::card: {
            const std::string_view look = looks::ContainerSprite(looks::ContainerLookFor(entry.artifactType));
            // An artifact type with no container picture is drawn as a terminal.
            return std::string(look.empty() ? looks::ContainerSprite(CardType::terminal) : look);
        }
        case DroidType::secretCard: {
            const std::string_view wall = looks::SecretWallSprite(entry.secretType);
            // A secret type with no wall picture is drawn as a lootbox.
            return std::string(wall.empty() ? looks::ContainerSprite(CardType::lootbox) : wall);
        }
        case DroidType::blocked: return std::string(looks::BarrierSprite(entry._BlockType, entry.isBlockFull));
        default: break;
    }
    const KindView* view = FindKindView(entry.droidType);
    // Empty when the kind has no view, so callers must accept an empty name.
    return view != nullptr ? std::string(view->sprite) : std::string();
}

std::string LootSprite(const DroidDescription& entry) {
    const KindEntry* row = FindKindEntry(entry.droidType);
    // Only containers have loot to picture; other kinds, and kinds without an entry, give an empty
    // name.
    if (row == nullptr || !row->container) return {};
    return std::string(looks::LootboxPicture(entry.artifactType));
}

const std::vector<PaletteEntry>& Palette() {
    // Built on the first call and unchanged afterwards, so the returned reference and the
    // positions in it stay valid. The hero is 0, the exit 1, and the kinds follow in table order.
    static const std::vector<PaletteEntry> palette = [] {
        std::vector<PaletteEntry> out{{HeroStart{}, "Hero start", "palette hero", "hero"},
                                      {ExitCell{}, "Exit", "palette exit", "exit_power"}};
        for (const KindEntry& row : kKindEntries) {
            // Kinds without a prefab are left out, so a palette position is not a position in
            // kKindEntries.
            if (row.prefab == nullptr) continue;
            // Only the kind is set, so the picture is the one for an entry's default fields.
            DroidDescription look;
            look.droidType = row.type;
            out.push_back({row.type, KindCaption(row.type), "palette " + std::string(row.name), EntitySprite(look)});
        }
        return out;
    }();
    return palette;
}

void BuildPalette(engine::SceneObject& canvas, MapEditorScreen& screen) {
    const std::vector<PaletteEntry>& palette = Palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry& entry = palette[i];
        const std::size_t columns = screen.layout->paletteColumns;
        // The button is placed by its lower left corner, hence the extra row in y. With 2 columns,
        // entry 5 is in column 1 of row 2: x is the left edge plus 148, y is the top less 3 * 100.
        // The column count must not be zero.
        const engine::Vec2 at{screen.layout->paletteLeft + static_cast<float>(i % columns) * (kEntrySize.x + kEntryGap),
                              screen.layout->paletteTop - static_cast<float>(i / columns + 1) * (kEntrySize.y + kEntryGap)};
        engine::SceneObject& button = screens::Panel(canvas, entry.control, RectTransform::At({0, 0}, kEntrySize, at, {0, 0}),
                                                     screens::look::kButton);
        screens::MakeControl(button, entry.control, [&screen, i] { screen.PickBrush(i); });
        auto& drag = button.AddComponent<engine::PointerEvents>();
        // The index is captured by value, because the loop's variable is gone by the time a drag
        // ends.
        drag.onEndDrag.AddListener([&screen, i](const engine::PointerEventData& data) {
            screen.DropOn(i, std::nullopt, data.position);
        });
        screens::Widget(button, "icon", RectTransform::At({0.5f, 1}, {58, 58}, {0, -34}), entry.sprite);
        screens::Label(button, "label", RectTransform::At({0.5f, 0}, {kEntrySize.x - 8, 28}, {0, 18}), entry.caption,
                       20, engine::TextAlign::Center, screens::look::kText);
        screen.paletteButtons.push_back(&button);
    }
    screens::TextButton(canvas, "back", RectTransform::At({0, 0}, {288, 80}, {screen.layout->paletteLeft + 144, 60}), "BACK",
                        [&screen] { screen.Back(); });
}

}  // namespace quon
