#pragma once

// The editor screen's parts: its palette, the looks it draws entries with, and its side panel.

#include <string>
#include <vector>

#include "content/map_description.hpp"
#include "editor/map_editor.hpp"
#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"

namespace quon {

class MapEditorScreen;

// Where the screen's parts go on its canvas. Landscape: the palette at the left, the board in the
// middle, the panel at the right. Portrait: the board across the top, the palette and the panel
// side by side under it.
struct EditorLayout {
    float boardLeft, boardRight, boardBottom, boardTop;
    float paletteLeft, paletteTop;
    std::size_t paletteColumns;
    engine::RectTransform title, panel, notice;
    float panelScale;  // the panel's rows and buttons a finger's size at a phone's width
};

inline constexpr engine::Vec2 kEditorPanelSize{560, 1060};

inline constexpr EditorLayout kLandscapeEditor{
    330, 1330, 160, 990, 20, 1000, 2,
    engine::RectTransform::At({0.5f, 1}, {1000, 60}, {-120, -40}),
    engine::RectTransform::At({1, 0.5f}, kEditorPanelSize, {-kEditorPanelSize.x / 2 - 10, 0}),
    engine::RectTransform::At({0.5f, 0}, {1000, 130}, {-130, 78}), 1};

inline constexpr float kPortraitPanelScale = 1.15f;
inline constexpr EditorLayout kPortraitEditor{
    20, 1060, 1270, 1830, 20, 1250, 2,
    engine::RectTransform::At({0.5f, 1}, {1000, 60}, {0, -40}),
    engine::RectTransform::At({1, 0}, kEditorPanelSize,
                              {-kEditorPanelSize.x * kPortraitPanelScale / 2 - 10, kEditorPanelSize.y * kPortraitPanelScale / 2 + 20}),
    // Under the palette, beside the panel.
    engine::RectTransform::At({0, 0}, {330, 300}, {185, 270}), kPortraitPanelScale};

struct PaletteEntry {
    Placeable what;
    std::string caption;
    std::string control;  // "palette robot", "palette hero"
    std::string sprite;
};

// The hero's start, the exit, and every kind the mission builds, in the kind table's order.
const std::vector<PaletteEntry>& Palette();

// What the player calls a kind ("Patrol", "Terminal", "Sensor").
std::string KindCaption(DroidType type);

// The picture the mission shows for the entry at its start, from the board's look tables.
std::string EntitySprite(const DroidDescription& entry);
// The picture of what a container gives, shown over it as the mission shows it; "" for none.
std::string LootSprite(const DroidDescription& entry);

// The panel's name for a map field ("name", "briefing").
std::string FieldName(MapField field);

void BuildPalette(engine::SceneObject& canvas, MapEditorScreen& screen);
void BuildPanel(engine::SceneObject& canvas, MapEditorScreen& screen);

}  // namespace quon
