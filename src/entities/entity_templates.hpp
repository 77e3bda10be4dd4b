#pragma once

#include <string>

#include "content/droid_prefab.hpp"
#include "content/level_types.hpp"
#include "content/note.hpp"
#include "content/note_catalogue.hpp"
#include "engine/templates.hpp"

namespace quon {

// How the view builds and draws one entity kind: its row in the view's kind table
// (entity_templates.cpp). The rules' row is src/rules/kind_table.cpp, the content's
// src/content/kind_entries.hpp; nothing else in the view asks what kind an entity is.
struct KindView {
    DroidType type;
    std::string_view sprite;  // body sprite; empty for kinds whose look is chosen at start
    bool animated;            // has its own animation player (switchOff/switchOn, ...)
    // The object template: the kind's component with its parts, named `name`.
    engine::TemplateRegistry::Builder (*build)(std::string name, const KindView& view, NoteRef help);
};

// The view row of a kind the mission builds; null for the others.
const KindView* FindKindView(DroidType type);

// Registers one object template per kind of the view table, under the names of `prefabs`,
// plus the frost effect they share. Each kind's one-time help comes from `notes`.
void RegisterEntityTemplates(engine::TemplateRegistry& templates, const DroidPrefab& prefabs,
                             const NoteCatalogue& notes);

}  // namespace quon
