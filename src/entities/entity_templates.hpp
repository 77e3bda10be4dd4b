#pragma once

#include "engine/templates.hpp"
#include "content/droid_prefab.hpp"
#include "content/note_catalogue.hpp"

namespace quon {

// Registers one object template per creatable entity kind, under the names of `prefabs`,
// plus the frost effect they share. Each kind's one-time help comes from `notes`.
void RegisterEntityTemplates(engine::TemplateRegistry& templates, const DroidPrefab& prefabs,
                             const NoteCatalogue& notes);

}  // namespace quon
