#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/devices/skill_roles.hpp"
#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/note_catalogue.hpp"

namespace quon {

// The authored device kinds (templates, one per QuonDeviceIdentifier) and the shared
// skill records their upgrade levels name.
struct DeviceCatalogue {
    std::map<std::string, SkillRef, std::less<>> skills;  // by skill id
    std::vector<NinjaDevice> devices;                     // templates, in file order

    const NinjaDevice* Find(std::string_view name) const;
    const NinjaDevice* Find(QuonDeviceIdentifier kind) const;
    SkillRef FindSkill(std::string_view id) const;
};

// devices.json: {"skills": {id: NinjaDeviceSkill, ...}, "devices": [NinjaDevice, ...]}.
// A device's deviceHelp is a note ID of the deviceHelp list, its skills are skill ids, and
// "schemePartCount" (default 10) sets the length of its schemePart array. The state fields
// of an owned copy (tier, seenByUser, schemePart, an upgrade's isActive) are not authored;
// ninjaDeviceSkills is made from the skills of the upgrade levels, in order.
// `notes` null means the notes could not be loaded: help references are then not checked,
// so that one broken notes file does not echo through every device.
// `shapeOf` says which upgrade fields give each skill type an effect (a skill placed where it
// would do nothing is refused) and which of its numbers it reads (others are warned of).
DeviceCatalogue ParseDeviceCatalogue(const Json& document, const NoteCatalogue* notes,
                                     SkillShapeOf shapeOf, ErrorSink& errors);

}  // namespace quon
