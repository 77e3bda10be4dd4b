#pragma once

#include "devices/device_catalogue.hpp"
#include "level/content_error.hpp"
#include "level/json_reader.hpp"
#include "level/map_description.hpp"
#include "level/note_catalogue.hpp"

namespace quon {

// One map file: a MapDescription object whose keys are its field names. In an entry,
// "ninjaDevice" names a device kind by Name, "note" a note by ID, "mapKey" is an inline
// {isCampaignKey, campaign, map} object; enumerations are written by name; tileReplaces is
// [[x, y, variant, width], ...]. Once the structure is clean the map's rules are checked
// too (board bounds, unique indices, trap positions, key links, what each entry needs).
MapDescription ParseMapDescription(const Json& document, const DeviceCatalogue& devices,
                                   const NoteCatalogue& notes, ErrorSink& errors);

}  // namespace quon
