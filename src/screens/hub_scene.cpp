/*
 * Builds the hub screen's object tree from a HubDescription. BuildHubScene makes the canvas, the
 * sky, the hub object with its cmpBhv, the dialogs and the shade, and wires them together through
 * pointers on cmpBhv. Rooms, hull tiles and the general display are not built at that point: it
 * hands cmpBhv templates that build one at a given rect when called. The templates and button
 * handlers hold references to the description and the components, so these have to outlive their
 * use.
 */
#include "screens/hub_scene.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "mission/ninja_prefabs.hpp"
#include "progress/options_menu.hpp"
#include "progress/campaign_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/cmp_bhv.hpp"
#include "screens/cmp_tile.hpp"
#include "screens/hub_key_lock.hpp"
#include "screens/hub_message_dialog.hpp"
#include "screens/inbox.hpp"
#include "screens/options_panel.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using Decoration = screens::HubLayout::Decoration;
namespace look = screens::look;

// Multiplied into the deck's floor colour, so rooms with nothing to enter look darker than the
// others.
constexpr Color kPlainRoom{0.55f, 0.58f, 0.66f, 1};
constexpr float kGlowAlpha = 0.55f;
constexpr Color kSchemeWall{0.42f, 0.47f, 0.56f, 0.75f};  // a part not found yet reads dim
constexpr float kTitleFont = 26;
constexpr float kStatsFont = 24;
// Scheme pictures on the wall of a room wider than one cell; BuildRoom uses 4 in a single cell.
constexpr std::size_t kSchemeImages = 6;

// A picture stretched over its rect (back tiles, bars, frames).
SceneObject& Stretched(SceneObject& parent, std::string name, RectTransform rect, std::string sprite,
                       Color tint = Color::White()) {
    SceneObject& w = screens::Widget(parent, std::move(name), rect, std::move(sprite));
    // Lets the picture fill the rect whatever its own proportions, which backs, bars and hull
    // tiles need to meet without gaps.
    w.sprite->preserveAspect = false;
    w.sprite->tint = tint;
    return w;
}

// A glow around a room `cells` wide: one piece a cell, so each keeps the cell's shape.
SceneObject& GlowFrame(SceneObject& parent, std::string name, std::int32_t cells, Color tint) {
    SceneObject& glow = screens::Widget(parent, std::move(name), RectTransform::Stretch());
    // Used as a divisor so that each piece covers its own fraction of the width: with 3 cells,
    // piece 1 spans 1/3 to 2/3.
    const float w = static_cast<float>(cells);
    for (std::int32_t i = 0; i < cells; ++i) {
        const bool first = i == 0, last = i == cells - 1;
        // A single cell takes the closed glow. Wider rooms take an end piece at both ends and
        // middle pieces between: 3 cells give l, m, l, with the last one mirrored.
        const char* piece = cells == 1 ? "hub_glow" : first || last ? "hub_glow_l" : "hub_glow_m";
        SceneObject& part = screens::Widget(glow, "piece", {{static_cast<float>(i) / w, 0}, {static_cast<float>(i + 1) / w, 1},
                                                           {0.5f, 0.5f}, {0, 0}, {0, 0}, false},
                                            piece);
        part.sprite->preserveAspect = false;
        part.sprite->tint = tint;
        part.sprite->flipX = cells > 1 && last;
    }
    return glow;
}

Color Times(Color a, Color b) {
    // Multiplies channel by channel, alpha included, so white leaves the other colour unchanged.
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

SceneObject& Animated(SceneObject& object) {
    // Gives the object an empty animation to play clips on later. Code that calls Play without a
    // check, as for the door mark, relies on this having run.
    object.animation.emplace();
    return object;
}

// The box from (x0, y0) to (x1, y1) of the parent, in fractions.
RectTransform Box(float x0, float y0, float x1, float y1) {
    // Position and size are zero, so the anchors alone set the box and it follows the parent's
    // size. Fractions below 0 or above 1 reach outside the parent, as the main lock's do.
    return {{x0, y0}, {x1, y1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false};
}

std::string Upper(std::string text) {
    // Taking each byte as unsigned char matters: std::toupper is undefined for negative values,
    // which a plain char above 127 could be.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

hubDoorType RoomLook(const HubRoom& room, std::int32_t place) {
    // A map or main room prefers the door authored for it, then its map's tile type, then Power
    // when it has neither. The service rooms have fixed looks.
    switch (RoomKindOf(room)) {
        case RoomKind::map:
        case RoomKind::main:
            return room.hubDoor.value_or(room.map ? room.map->mapDescription._tileType : hubDoorType::Power);
        case RoomKind::factory: return hubDoorType::Power;
        case RoomKind::inventory: return hubDoorType::Armory;
        case RoomKind::terminal: return hubDoorType::Command;
        case RoomKind::tutorial: return hubDoorType::Living;
        case RoomKind::toCampaign: return hubDoorType::Cargo;
        case RoomKind::plain: break;
    }
    // Plain rooms alternate by place, so neighbours tend to differ without any authored data.
    return place % 2 == 0 ? hubDoorType::Bio : hubDoorType::Cargo;
}

std::string BackSprite(hubDoorType type) {
    switch (type) {
        case hubDoorType::Power: return "back_power";
        case hubDoorType::Reactor: return "back_reactor";
        case hubDoorType::Bio: return "back_bio";
        case hubDoorType::Cargo: return "back_cargo";
        case hubDoorType::Armory: return "back_armory";
        case hubDoorType::Command: return "back_command";
        case hubDoorType::Living: return "back_living";
    }
    // Reached just for a value outside the cases above, which then still gets a picture.
    return "back_power";
}

Color Accent(hubDoorType type) {
    switch (type) {
        case hubDoorType::Power: return Color::FromHex("#e0b84a");
        case hubDoorType::Reactor: return Color::FromHex("#56d38e");
        case hubDoorType::Bio: return Color::FromHex("#4fc7c7");
        case hubDoorType::Cargo: return Color::FromHex("#c98a4b");
        case hubDoorType::Armory: return Color::FromHex("#e0584a");
        case hubDoorType::Command: return Color::FromHex("#5a8ee0");
        case hubDoorType::Living: return Color::FromHex("#b07ae0");
    }
    return Color::White();
}

std::string Title(const HubRoom& room) {
    // The loaded map's display title is preferred; a room without a map falls back on the name
    // written in the hub description.
    const std::string& map = room.map ? room.map->mapDescription.DisplayTitle() : room.mapName;
    switch (RoomKindOf(room)) {
        case RoomKind::map: return Upper(map);
        case RoomKind::main: return "MAIN  " + Upper(map);
        case RoomKind::factory: return "FACTORY";
        case RoomKind::inventory: return "INVENTORY";
        case RoomKind::terminal: return "TERMINAL";
        case RoomKind::tutorial: return "TUTORIAL";
        case RoomKind::toCampaign: return "TO HUB " + std::to_string(room.targetCampaign);
        case RoomKind::plain: break;
    }
    // Plain rooms have no title, and BuildRoom makes no label for an empty one.
    return {};
}

std::string Icon(RoomKind kind) {
    switch (kind) {
        case RoomKind::factory: return "hub_icon_factory";
        case RoomKind::inventory: return "hub_icon_inventory";
        case RoomKind::terminal: return "hub_icon_terminal";
        case RoomKind::tutorial: return "hub_icon_tutorial";
        case RoomKind::toCampaign: return "hub_icon_back";
        // Map, main and plain rooms have no icon; the caller skips the widget when the name is
        // empty. In map rooms that space holds the stats.
        default: return {};
    }
}

// The door at the foot of the room, in a frame; `sprite` is the leaf that moves.
SceneObject& Door(SceneObject& room, std::string name, std::string sprite, Color accent, float cell) {
    // Sizes follow one cell, not the room, so doors are the same size in narrow and wide rooms. A
    // cell of 200 gives a frame of 88 by 100.
    const engine::Vec2 size{cell * 0.44f, cell * 0.5f};
    SceneObject& frame = screens::Widget(room, name + "Frame", RectTransform::At({0.5f, 0}, size, {0, 4}, {0.5f, 0}),
                                         "hub_doorway");
    frame.sprite->preserveAspect = false;
    // Animation goes on the leaf alone, so the frame stands still while the door moves. The leaf
    // is what is returned; callers reach the frame through its parent.
    SceneObject& leaf = Animated(Stretched(frame, std::move(name), Box(0.1f, 0.04f, 0.9f, 0.86f), std::move(sprite), accent));
    return leaf;
}

void KeyLocks(SceneObject& room, cmpTile& tile, const HubRoom& authored, float cell) {
    if (authored.keyLocks.empty()) return;
    // In a row beside the door, as many as the room's right half holds.
    const float count = static_cast<float>(authored.keyLocks.size());
    // The row starts 0.3 of a cell right of the centre, clear of the door frame, which reaches
    // 0.22.
    const float start = cell * 0.3f;
    const float roomHalf = cell * static_cast<float>(authored.width) / 2;
    // Cards are 0.3 of a cell wide unless the row would not fit. With cells of 200, a room 2 cells
    // wide and 3 cards, (200 - 60 - 8) / 3.45 gives about 38, so the row ends 8 units short of the
    // room's edge. The early return above keeps the count from being zero here.
    const float side = std::min(cell * 0.3f, (roomHalf - start - 8) / (count * 1.15f));
    SceneObject& row = screens::Widget(room, "keyCards",
                                       RectTransform::At({0.5f, 0}, {side * 1.15f * count, side * 1.2f}, {start, 8}, {0, 0}));
    // The tile gets the row as a single entry, so acting on that object covers every card in it.
    tile.cmpKeyImages.push_back(&row);
    for (std::size_t i = 0; i < authored.keyLocks.size(); ++i) {
        const HubKeyLock& card = authored.keyLocks[i];
        const float x = static_cast<float>(i) * side * 1.15f;
        SceneObject& slot = screens::Widget(row, "keyLock", RectTransform::At({0, 0}, {side, side * 1.2f}, {x, 0}, {0, 0}),
                                            "hub_keyslot");
        // Both lock kinds share this base, so only the component and its two pictures differ; the
        // rest is wired the same way below.
        KeyCardLock* lock = nullptr;
        if (card.type == HubLockType::hubKeyLock) {
            lock = &slot.AddComponent<hubKeyLock>();
            lock->passiveImage = "hub_lock";
            lock->activeImage = "hub_lock_lit";
        } else {
            lock = &slot.AddComponent<hubKeyUnlock>();
            lock->passiveImage = "hub_keycard_off";
            lock->activeImage = "hub_keycard_on";
        }
        lock->_mapKey = card._mapKey;
        // The lock starts on its passive picture, so passiveImage has to be set before this widget
        // is made.
        SceneObject& image = screens::Widget(slot, "lock", RectTransform::Stretch(), lock->passiveImage);
        SceneObject& light = screens::Widget(slot, "light", RectTransform::At({0.5f, 1}, {side * 0.5f, side * 0.5f}, {0, 0}),
                                             "hub_keylight");
        light.SetActive(false);
        SceneObject& vfx = Stretched(slot, "openVFX", RectTransform::Stretch(), "hub_glow", look::kGood);
        // The order is fixed by KeyCardLock: the lock's picture first, then its light.
        lock->_images = {&image, &light};
        lock->openVFX = &vfx;
    }
}

cmpTile& BuildRoom(SceneObject& hub, const HubRoom& authored, RectTransform rect, const HubLook& hubLook) {
    SceneObject& room = screens::Widget(hub, "room", rect);
    cmpTile& tile = room.AddComponent<cmpTile>();
    // Copies the authored room into the tile's HubRoom part, so the tile carries its own data from
    // here on. AddComponent has already run, so nothing done in it can see these values.
    static_cast<HubRoom&>(tile) = authored;
    const RoomKind kind = RoomKindOf(authored);
    // The width of one cell in the rect's units, from which doors, icons and cards are sized. The
    // authored width must be above zero, here and in the fractions below.
    const float cell = rect.size.x / static_cast<float>(authored.width);
    // Position stands in for an index: x = -318 is cut to -3 and made 3, which is odd, so a plain
    // room there looks like cargo. Other kinds ignore it.
    const hubDoorType type = RoomLook(authored, std::abs(static_cast<std::int32_t>(rect.position.x / 100)));
    const Color accent = Accent(type);
    const Color back = Times(hubLook.floor, kind == RoomKind::plain ? kPlainRoom : Color::White());
    for (std::int32_t i = 0; i < authored.width; ++i) {
        const float w = static_cast<float>(authored.width);
        // One back picture per cell keeps its shape in wide rooms; a single one would be stretched
        // across the whole room.
        Stretched(room, "back", Box(static_cast<float>(i) / w, 0, static_cast<float>(i + 1) / w, 1), BackSprite(type), back);
    }
    if (kind == RoomKind::plain) {
        // Crew quarters and stores: a fitting every other cell, nothing to enter.
        for (std::int32_t i = 0; i < authored.width; i += 2) {
            const float w = static_cast<float>(authored.width);
            // The picture number runs from 1 to 6 and depends on position alone, so a room looks
            // the same on every visit. At x = -318 the fitting in cell 0 is single_1 and the one
            // in cell 2 is single_3.
            screens::Widget(room, "fitting", Box((static_cast<float>(i) + 0.18f) / w, 0.12f, (static_cast<float>(i) + 0.82f) / w, 0.74f),
                            "single_" + std::to_string(1 + (i + std::abs(static_cast<std::int32_t>(rect.position.x))) % 6));
        }
    }
    // Made after the backs and fittings and before the title and doors, so it takes its place
    // between them among the room's children.
    tile.tileGlow = &Animated(GlowFrame(room, "glow", authored.width, WithAlpha(hubLook.light, kGlowAlpha)));
    const std::string title = Title(authored);
    if (!title.empty()) {
        // A long name in a narrow room shrinks to one line rather than wrap over the room's picture.
        screens::Label(room, "title", RectTransform::At({0.5f, 1}, {rect.size.x - 12, 34}, {0, -6}, {0.5f, 1}), title,
                       kTitleFont, engine::TextAlign::Center, kind == RoomKind::main ? look::kGold : look::kText)
            .text->shrinkToFit = true;
    }
    if (const std::string icon = Icon(kind); !icon.empty()) {
        screens::Widget(room, "icon", RectTransform::At({0.5f, 1}, {cell * 0.5f, cell * 0.36f}, {0, -44}, {0.5f, 1}), icon);
    }
    // Each kind stores its door in a different tile member. Terminal and plain rooms take the
    // default and get none, so those members stay unset for them.
    switch (kind) {
        case RoomKind::factory:
            tile.craftingDoor = &Door(room, "craftingDoor", "hub_shutter", accent, cell);
            tile.messageGlow = &screens::Widget(room, "messageGlow",
                                                RectTransform::At({1, 1}, {cell * 0.2f, cell * 0.2f}, {-8, -40}, {1, 1}),
                                                "hub_visit");
            // The glow starts hidden; the room is built without looking at whether there is a
            // message.
            tile.messageGlow->SetActive(false);
            break;
        case RoomKind::inventory:
            tile.inventoryDoor = &Door(room, "inventoryDoor", "hub_shutter", accent, cell);
            break;
        case RoomKind::tutorial:
        case RoomKind::toCampaign:
            tile.entrance = &Door(room, "entrance", "hub_hatch", accent, cell);
            break;
        case RoomKind::map:
        case RoomKind::main: {
            tile.door = &Door(room, "door", "hub_door", accent, cell);
            // The hubDoor component is added just when the description names a door. A look taken
            // from the map's tile type colours the room but adds no component.
            if (authored.hubDoor) {
                auto& own = tile.door->AddComponent<::quon::hubDoor>();
                own._animator = tile.door;
                own._doorType = *authored.hubDoor;
            }
            // The effects hang on the frame, not the leaf, so they cover the whole doorway and do
            // not move with the door.
            SceneObject& frame = *tile.door->parent();
            tile.openDoorVFX = &Stretched(frame, "openDoorVFX", RectTransform::Stretch(), "hub_glow", accent);
            tile.openDoorVFX->SetActive(false);
            tile.closeDoorVFX = &Animated(Stretched(frame, "closeDoorVFX", RectTransform::Stretch(), "hub_glow", accent));
            tile.closeDoorVFX->SetActive(false);
            break;
        }
        default:
            break;
    }
    // Any room can be the one the hint points at.
    tile.doorMark = &Animated(screens::Widget(room, "doorMark", RectTransform::At({0.5f, 0}, {cell * 0.2f, cell * 0.24f},
                                                                                   {0, cell * 0.38f}, {0.5f, 0}),
                                              "hub_arrow"));
    tile.doorMark->animation->Play("hintBounce");
    tile.doorMark->SetActive(false);
    if (authored.map) {
        // The wall beside the door: half the pictures on each side, or all on the left of the
        // main room, whose right holds the key-card locks.
        const std::size_t count = authored.width == 1 ? 4 : kSchemeImages;
        // A single cell gives a map room 2 pictures a side and the main room 4 on the left; wider
        // rooms give 3 a side, or 6.
        const std::size_t sides = kind == RoomKind::main ? 1 : 2;
        const std::size_t perSide = count / sides;
        // Half the room less half the door frame and 14 units of margin: 8 beside the door and 6
        // at the room's edge.
        const float beside = rect.size.x / 2 - cell * 0.22f - 14;
        // Pictures shrink when the space is short. In a map room of one 212-unit cell, about 45
        // units remain beside the door, so two pictures get about 23 each instead of 55.
        const float side = std::min(cell * 0.26f, beside / static_cast<float>(perSide));
        const float wallWidth = side * static_cast<float>(perSide);
        for (std::size_t w = 0; w < sides; ++w) {
            const float x = w == 0 ? -(cell * 0.22f + 8 + wallWidth / 2) : cell * 0.22f + 8 + wallWidth / 2;
            // The height lines the wall's middle up with the door's: the frame stands 4 units up
            // and is half a cell high, so its middle is at 4 + 0.25 of a cell. Half the wall's own
            // height, 0.59 of a side, is taken off because the pivot is at its foot.
            SceneObject& wall = screens::Widget(room, w == 0 ? "schemesLeft" : "schemesRight",
                                                RectTransform::At({0.5f, 0}, {wallWidth, side * 1.18f},
                                                                  {x, 4 + cell * 0.25f - side * 0.59f}, {0.5f, 0}));
            for (std::size_t i = 0; i < perSide; ++i) {
                SceneObject& image = screens::Widget(
                    wall, "scheme",
                    RectTransform::At({0, 0.5f}, {side * 0.92f, side * 1.09f}, {side * (static_cast<float>(i) + 0.5f), 0}),
                    "slot_empty");
                // The slot keeps its sprite but starts with no picture, just the dim wall tint.
                image.sprite->name.clear();
                image.sprite->tint = kSchemeWall;
                // The list runs left to right along the left wall, then along the right one. Code
                // that fills the pictures by index depends on this order.
                tile.deviceImgs.push_back(&image);
            }
        }
    }
    if (kind == RoomKind::map) {
        // Built empty, to be filled in later. The main room has no stats line or best mark, so
        // both pointers must be checked or the kind known before use.
        tile.statDisplay = &screens::Label(room, "stats", RectTransform::At({0.5f, 1}, {rect.size.x - 12, 30}, {0, -40}, {0.5f, 1}),
                                           "", kStatsFont, engine::TextAlign::Center, look::kGold);
        tile.bestMark = &screens::Label(room, "bestMark", RectTransform::At({0.5f, 1}, {rect.size.x - 12, 26}, {0, -68}, {0.5f, 1}),
                                        "BEST", kStatsFont * 0.8f, engine::TextAlign::Center, look::kGood);
        tile.bestMark->SetActive(false);
    }
    if (kind == RoomKind::main) {
        // The unlock effect is a gold glow as wide as the room, hidden until it is wanted.
        tile.mainUnlockVFX = &GlowFrame(room, "mainUnlockVFX", authored.width, look::kGold);
        tile.mainUnlockVFX->SetActive(false);
        // Hung on the door's frame and half again as wide, so it overlaps the doorway on both
        // sides. This needs tile.door, which the switch above has set for a main room.
        tile.mainTileLock = &Animated(screens::Widget(*tile.door->parent(), "mainTileLock", Box(-0.25f, -0.05f, 1.25f, 1.05f),
                                                      "hub_main_lock"));
        KeyLocks(room, tile, authored, cell);
    }
    // The whole room is the control, whatever its kind, and the tile decides what a press does.
    // The handler keeps a reference to the tile, which must stay at its address as long as the
    // control can be pressed.
    screens::MakeControl(room, "room", [&tile] { tile.AssignedAction(); });
    return tile;
}

// The hull is drawn in greys and white lamps, so the deck's walls and light colour it.
SceneObject& BuildDecoration(SceneObject& hub, Decoration row, std::int32_t i, RectTransform rect, const HubLook& look,
                             const screens::HubLayout& layout) {
    std::string sprite = row == Decoration::upUpper ? "hub_hull_top" : row == Decoration::upper ? "hub_hull_upper" : "hub_hull_down";
    // The hull's ends close the cross-section, and each half of a cut one at the cut too; the
    // cells between repeat, mirrored in turn.
    const auto [first, last] = layout.DecorationSpan(row);
    // The span is half open, so its last tile is last - 1. In a lower row of tiles 4 to 8 the ends
    // are 4 and 8, and tile 8 is mirrored.
    const bool end = i == first || i == last - 1;
    const bool flip = end ? i == last - 1 : i % 2 == 0;
    if (end) sprite += "_end";
    SceneObject& tile = Stretched(hub, row == Decoration::down ? "down_tile" : "upper_tile", rect, sprite, look.walls);
    tile.sprite->flipX = flip;
    // The lamps take the hull's final sprite name, "_end" included, and the same flip, so they
    // line up with the picture beneath. As a separate layer they can take the light colour while
    // the hull takes the wall colour.
    SceneObject& lamps = Stretched(tile, "lamps", RectTransform::Stretch(), sprite + "_lamps", look.light);
    lamps.sprite->flipX = flip;
    // The deck's own fittings sit on the hull's inner cells; the upper row is behind the display.
    const std::string& fitting = row == Decoration::upUpper ? look.hullTop : row == Decoration::down ? look.hullBottom : std::string{};
    // End tiles get no fitting, and a deck that names none leaves the inner ones bare as well.
    if (!end && !fitting.empty()) {
        Stretched(tile, "fitting", RectTransform::Stretch(), fitting).sprite->flipX = flip;
    }
    return tile;
}

// `narrow`: the display tops half the cross-section, so its figures stand closer.
SceneObject& BuildGeneralDisplay(SceneObject& hub, RectTransform rect, cmpBhv& bhv, bool narrow) {
    SceneObject& display = Stretched(hub, "generalDisplay", rect, "hub_display");
    const QuonLevelMapper& keeper = QuonLevelMapper::Create(hub.engine());
    const float h = rect.size.y;
    screens::Label(display, "campaign", RectTransform::At({0, 0.5f}, {360, h}, {36, 0}, {0, 0.5f}),
                   "HUB " + std::to_string(bhv.currentCampaign), look::kTitleFont * 0.8f, engine::TextAlign::Left, look::kText);
    struct Figure {
        const char* name;
        const char* icon;
        std::int32_t value;
    };
    // The totals are read once and written into the labels as text, so a later change in the
    // keeper does not show until the display is built again.
    const Figure figures[] = {{"metals", "icon_metal", keeper.totalCollectedQuonMetals},
                              {"batteries", "icon_battery", keeper.totalCollectedQuonBatteries},
                              {"chips", "icon_chip", keeper.totalCollectedQuonChips}};
    // The step is applied after each figure, so the cards follow as a fourth: at -250, -115, 20
    // and 155 when narrow, or -330, -120, 90 and 300 when wide.
    float x = narrow ? -250 : -330;
    const float step = narrow ? 135 : 210;
    for (const Figure& f : figures) {
        screens::Widget(display, std::string(f.name) + "Icon", RectTransform::At({0.5f, 0.5f}, {h * 0.62f, h * 0.62f}, {x, 0}), f.icon);
        screens::Label(display, f.name, RectTransform::At({0.5f, 0.5f}, {130, h}, {x + h * 0.4f, 0}, {0, 0.5f}),
                       std::to_string(f.value), look::kBodyFont, engine::TextAlign::Left, look::kGold);
        x += step;
    }
    const std::int32_t c = bhv.currentCampaign;
    // Counts the banked cards of this campaign alone, to set against the number it needs, as in
    // "2/3".
    const auto cards = std::ranges::count_if(keeper.totalMapKeys, [c](const MapKey& k) { return k.campaign == c; });
    const std::int32_t limit = keeper.campaigns().CardsNeeded(c);
    screens::Widget(display, "cardsIcon", RectTransform::At({0.5f, 0.5f}, {h * 0.62f, h * 0.62f}, {x, 0}), "hub_keycard_on");
    screens::Label(display, "cards", RectTransform::At({0.5f, 0.5f}, {150, h}, {x + h * 0.4f, 0}, {0, 0.5f}),
                   std::to_string(cards) + "/" + std::to_string(limit), look::kBodyFont, engine::TextAlign::Left, look::kText);
    const float side = h * 0.8f;
    // Placed left of the options button, which ends 24 units from the edge, with 16 units between
    // them. The handler is empty because the Inbox it must call does not exist yet.
    SceneObject& mail = screens::IconButton(display, "inbox", RectTransform::At({1, 0.5f}, {side, side}, {-side - 40, 0}, {1, 0.5f}),
                                   "hub_mail", [] {});
    auto& inbox = mail.AddComponent<Inbox>();
    // The pointer is copied here, so this template has to be called after BuildHubScene has set
    // blackShadow.
    inbox.shade = bhv.blackShadow;
    inbox.message = &screens::Widget(mail, "message", RectTransform::At({1, 1}, {side * 0.5f, side * 0.5f}, {10, 10}, {1, 1}),
                                     "hub_keylight");
    // The real handler is added once the Inbox is on the button's own object; it refers to that
    // component by reference.
    mail.GetComponent<engine::Button>()->onClick.AddListener([&inbox] { inbox.ProceedMail(); });
    bhv.inbox = &inbox;
    screens::IconButton(display, "options", RectTransform::At({1, 0.5f}, {side, side}, {-24, 0}, {1, 0.5f}), "hub_gear",
               [&bhv] { bhv.ShowOptionsMenu(); });
    return display;
}

HubMessageDialog& BuildMessageBox(SceneObject& canvas) {
    SceneObject& box = Animated(screens::Panel(canvas, "HubMessageDialog", RectTransform::At({0.5f, 1}, {980, 120}, {0, -36}, {0.5f, 1})));
    // The component sits on the box itself, so the dialog shows and hides the whole panel by
    // switching its own object.
    auto& dialog = box.AddComponent<HubMessageDialog>();
    dialog.msgText = &screens::Label(box, "msgText", RectTransform::Stretch(), "", look::kTitleFont * 0.8f,
                                     engine::TextAlign::Center, look::kGold);
    box.SetActive(false);
    return dialog;
}

void BuildTutorialDialog(SceneObject& canvas, cmpBhv& bhv) {
    SceneObject& dim = Stretched(canvas, "tutorialDialog", screens::ShadeRect(), screens::kShadeSprite, {0, 0, 0, 0.6f});
    // The dim layer takes pointer hits across the screen, so rooms beneath it cannot be pressed
    // while the question is open.
    dim.rect->raycastTarget = true;
    SceneObject& panel = screens::Panel(dim, "panel", RectTransform::At({0.5f, 0.5f}, {860, 400}));
    screens::Label(panel, "title", RectTransform::At({0.5f, 1}, {760, 70}, {0, -34}, {0.5f, 1}), "TUTORIAL",
                   look::kTitleFont, engine::TextAlign::Center, look::kGold);
    screens::Label(panel, "question", RectTransform::At({0.5f, 1}, {760, 70}, {0, -124}, {0.5f, 1}),
                   "Play the tutorial again?", look::kBodyFont, engine::TextAlign::Center, look::kText);
    bhv.tutorialDialogYes = &screens::TextButton(panel, "yes", RectTransform::At({0.5f, 0}, {280, 96}, {-160, 44}, {0.5f, 0}),
                                                 "YES", [&bhv] { bhv.LoadTutorial(); });
    bhv.tutorialDialogNo = &screens::TextButton(panel, "no", RectTransform::At({0.5f, 0}, {280, 96}, {160, 44}, {0.5f, 0}),
                                                "NO", [&bhv] { bhv.ResetTutorialDialog(); });
    // cmpBhv gets the dim layer rather than the panel, so showing or hiding it takes the shade and
    // the question together.
    bhv.tutorialDialog = &dim;
    dim.SetActive(false);
}

// The space around the craft: the same few stars every visit, and what the deck looks out on.
void Stars(SceneObject& canvas, const HubLook& look) {
    SceneObject& sky = screens::Widget(canvas, "space", RectTransform::Stretch());
    // A fixed seed makes the sky repeat. Unsigned arithmetic matters here, since the generator
    // relies on wrapping round at 32 bits.
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, and divides by 2 to the 24th, so
        // the result is from 0 up to but not including 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    constexpr int kStars = 60;
    for (int i = 0; i < kStars; ++i) {
        // Each star draws five numbers: x, y, two for its size and one for its brightness. Adding
        // or dropping a draw changes every star after it. The size is 6, 10 or 14, and the product
        // of two draws makes small stars the most common.
        const float x = next(), y = next();
        // Three sizes of star, so three pictures.
        const float side = 6 + 4 * std::floor(3 * next() * next());
        SceneObject& star = screens::Widget(sky, "star", RectTransform::At({x, y}, {side, side}), "hub_star");
        // Brightness varies from 0.35 to just under 0.95, so no star is invisible or fully opaque.
        star.sprite->tint.a = 0.35f + 0.6f * next();
    }
    if (!look.sky.empty()) {
        // Low on the left, beside the hull, where the display and the rooms hide none of it.
        screens::Widget(sky, "skyPicture", RectTransform::At({0, 0}, {420, 420}, {-60, 60}, {0, 0}), look.sky);
    }
}

}  // namespace

void BuildHubScene(engine::Engine& engine, SceneObject& root, const HubDescription& hub) {
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    Stars(canvas, hub.look);
    SceneObject& hubObject = screens::Widget(canvas, "Hub", RectTransform::Stretch());
    auto& bhv = hubObject.AddComponent<cmpBhv>();
    bhv._ninjaPrefabs = &hubObject.AddComponent<NinjaPrefabs>();
    bhv.currentCampaign = hub.currentCampaign;
    // Stored as a pointer, not a copy: the description has to live as long as the hub scene does.
    bhv.description = &hub;
    // The cut must come before FitInto, which measures the extent of the layout as it stands. A
    // portrait hub is then fitted by its taller, narrower shape.
    if (portrait) bhv.layout.CutInTwo(hub);
    bhv.fit = bhv.layout.FitInto(portrait ? screens::kPortraitScreenSize : screens::kScreenSize);
    const HubLook& look = hub.look;
    // Captures the look inside `hub`, not a copy, which is one more reason the description must
    // outlive these templates.
    bhv.roomTemplate = [&look](SceneObject& parent, const HubRoom& room, RectTransform rect) -> cmpTile& {
        return BuildRoom(parent, room, rect, look);
    };
    // Reads bhv.layout at the time of the call, so the hull ends follow the cut made above.
    bhv.decorationTemplate = [&look, &bhv](SceneObject& parent, Decoration row, std::int32_t i, RectTransform rect) -> SceneObject& {
        return BuildDecoration(parent, row, i, rect, look, bhv.layout);
    };
    // `portrait` is captured by value because the local is gone when this function returns, while
    // the template may run later.
    bhv.generalDisplayTemplate = [&bhv, portrait](SceneObject& parent, RectTransform rect) -> SceneObject& {
        return BuildGeneralDisplay(parent, rect, bhv, portrait);
    };
    // Added to the canvas after the hub object, and so later among its children, as are the
    // dialogs and the notice below.
    bhv._hubMessageDialog = &BuildMessageBox(canvas);
    // Lets the message box point out a door after its last text; without this link it skips the
    // mark.
    bhv._hubMessageDialog->hub = &bhv;
    BuildTutorialDialog(canvas, bhv);
    bhv._optionsMenu = &BuildOptionsPanel(canvas);
    // Over the thrusters below the craft, where it hides nothing the player uses.
    bhv.saveNotice = &screens::Notice(canvas, "SaveNotice",
                                      RectTransform::At({0.5f, 0}, {portrait ? 1000.0f : 1500.0f, 140}, {0, 14}, {0.5f, 0}));
    // Added last, after everything it has to cover. Until this line runs blackShadow is not set
    // here, so the display template, which copies it, must not be called earlier.
    bhv.blackShadow = &screens::AddShade(canvas);
}

}  // namespace quon
