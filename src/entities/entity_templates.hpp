#pragma once

#include "engine/templates.hpp"
#include "level/droid_prefab.hpp"
#include "level/note_catalogue.hpp"

namespace quon {

// Registers one object template per creatable entity kind, under the names of `prefabs`,
// plus the frost effect they share. Each kind's one-time help comes from `notes`.
void RegisterEntityTemplates(engine::TemplateRegistry& templates, const DroidPrefab& prefabs,
                             const NoteCatalogue& notes);

}  // namespace quon
