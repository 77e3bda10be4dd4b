#pragma once

// The editor screen's parts: its palette, the looks it draws entries with, and its side panel.

#include <string>
#include <vector>

#include "content/map_description.hpp"
#include "editor/map_editor.hpp"
#include "engine/scene_object.hpp"

namespace quon {

class MapEditorScreen;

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
