#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "nrbf/save_record.hpp"

namespace quon {

// The saved-game record as JSON, for players and tests to look into and repair saves: one
// object with every member under its own name, in file order. A list or array the record holds
// as null is null; device kinds and the records viewer section are written by name (a number
// when the value has no name).
nlohmann::ordered_json SaveToJson(const nrbf::QuonSave& save);

// The reverse, strictly: every member must be there with its type; unknown keys, wrong types and
// unknown names are reported with their JSON pointers. None when anything was reported.
std::optional<nrbf::QuonSave> SaveFromJson(const Json& document, ErrorSink& errors);

}  // namespace quon
