#pragma once

#include "content/devices/device_catalogue.hpp"
#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/map_description.hpp"
#include "content/note_catalogue.hpp"

namespace quon {

// One map file: a MapDescription object whose keys are its field names. In an entry,
// "ninjaDevice" names a device kind by Name, "note" a note by ID, "mapKey" is an inline
// {isCampaignKey, campaign, map} object; enumerations are written by name; tileReplaces is
// [[x, y, variant, width], ...] of whole numbers. Once the structure is clean the map's rules
// are checked too (board bounds and the limits of MapDescription, unique indices, trap
// positions, key links, what each entry needs). Warnings (an entity on the hero's start cell or
// on another's cell, floor pieces the board ignores) go to the sink's warnings.
// Whether the hero can take a key from an entity of this kind: a container gives up what it
// holds, a droid he can hack what it carries. Any other key link's door never opens.
bool GivesUpAKey(DroidType type);

// An inline {isCampaignKey, campaign, map} object.
MapKey ParseMapKey(const Json& value, const std::string& pointer, ErrorSink& errors);

MapDescription ParseMapDescription(const Json& document, const DeviceCatalogue& devices,
                                   const NoteCatalogue& notes, ErrorSink& errors);

}  // namespace quon
