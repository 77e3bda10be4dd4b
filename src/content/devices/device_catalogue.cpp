/*
 * Turns a parsed JSON document into a DeviceCatalogue and answers lookups in it. The shared skills
 * are parsed first, then the devices, whose upgrade levels name skills by id and receive
 * references to the shared objects. The caller's shapeOf tells which roles and numbers a skill
 * type has. Problems go to the sink with a JSON pointer and parsing carries on, so one pass
 * gathers many of them; the returned catalogue may therefore hold broken entries, and the sink's
 * count has to be checked before it is relied on.
 */
#include "content/devices/device_catalogue.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

#include "content/devices/skill_roles.hpp"

namespace quon {

// Linear search. Among duplicates, which the parser reports but keeps, the first wins. The pointer
// leads into devices and holds only while that vector is unchanged.
const NinjaDevice* DeviceCatalogue::Find(std::string_view name) const {
    auto it = std::ranges::find(devices, name, &NinjaDevice::Name);
    return it == devices.end() ? nullptr : &*it;
}

const NinjaDevice* DeviceCatalogue::Find(QuonDeviceIdentifier kind) const {
    auto it = std::ranges::find(devices, kind, &NinjaDevice::QuonIdentifier);
    return it == devices.end() ? nullptr : &*it;
}

// An unknown id gives a null reference, which ParseUpgrade turns into an error.
SkillRef DeviceCatalogue::FindSkill(std::string_view id) const {
    auto it = skills.find(id);
    return it == skills.end() ? nullptr : it->second;
}

namespace {

NinjaDeviceSkill ParseSkill(const Json& value, const std::string& pointer, SkillShapeOf shapeOf,
                            ErrorSink& errors) {
    NinjaDeviceSkill skill;
    ObjectReader r(value, pointer, errors);
    // Remembers whether a type was read at all. Without one, or with none, the shape check further
    // down is skipped, as there is no real type to ask shapeOf about.
    const bool typed = r.GetRequired("type", skill.type);
    if (typed && skill.type == SkillType::none) {
        errors.Add(r.PointerOf("type"), "a skill needs a type other than none");
    }
    r.Get("button", skill.button);
    r.Get("isActive", skill.isActive);
    r.Get("power", skill.power);
    r.Get("consumption", skill.consumption);
    r.Get("boolArg1", skill.boolArg1);
    r.Get("intArg1", skill.intArg1);
    r.GetText("Description", skill.Description, kMaxDescriptionChars);
    r.Get("onEnter", skill.onEnter);
    r.RejectUnknownKeys();
    if (skill.consumption < 0) {
        errors.Add(r.PointerOf("consumption"), "consumption cannot be negative");
    }
    if (typed && skill.type != SkillType::none) {
        // A number the type never reads is a slip in the file, not a setting.
        const SkillParams params = shapeOf(skill.type).params;
        for (auto [key, meaning] : {std::pair{"power", params.power}, std::pair{"boolArg1", params.boolArg1},
                                    std::pair{"intArg1", params.intArg1}}) {
            // Tests whether the key is written, not its value, so "power": 0 also warns for a type
            // that has no use for power. A warning does not raise the error count, so the file can
            // still load.
            if (meaning.empty() && r.Child(key) != nullptr) {
                errors.Warn(r.PointerOf(key), std::string(key) + " means nothing to a " + EnumLabel(skill.type) +
                                                  " skill");
            }
        }
    }
    return skill;
}

// One skill key of an upgrade level, tied to the field it fills and the role its type must have.
// ParseUpgrade and AppendSkillsOf both walk the table of these, so a slot added there is parsed
// and listed alike.
struct SkillSlot {
    std::string_view key;
    SkillRef NinjaDeviceUpgrade::*member;
    bool SkillRoles::*role;  // null: any type may be authored there
    std::string_view roleName;
};

// Row order matters: it is the order in which a level's skills enter the device's
// ninjaDeviceSkills.
constexpr std::array kSkillSlots{
    SkillSlot{"deviceSkill", &NinjaDeviceUpgrade::deviceSkill, &SkillRoles::button, "button"},
    SkillSlot{"deviceSkill2", &NinjaDeviceUpgrade::deviceSkill2, &SkillRoles::button, "button"},
    SkillSlot{"passiveSkill", &NinjaDeviceUpgrade::passiveSkill, &SkillRoles::passive, "passive"},
    SkillSlot{"passiveSkill2", &NinjaDeviceUpgrade::passiveSkill2, nullptr, ""},
    SkillSlot{"enterSkill", &NinjaDeviceUpgrade::enterSkill, &SkillRoles::missionStart,
              "mission-start"},
    SkillSlot{"enterSkill2", &NinjaDeviceUpgrade::enterSkill2, &SkillRoles::missionStart,
              "mission-start"},
};

NinjaDeviceUpgrade ParseUpgrade(const Json& value, const std::string& pointer,
                                const DeviceCatalogue& catalogue, SkillShapeOf shapeOf, ErrorSink& errors) {
    NinjaDeviceUpgrade upgrade;
    ObjectReader r(value, pointer, errors);
    r.GetText("upgImage", upgrade.upgImage, kMaxNameChars);
    for (auto [key, member] : {std::pair{"mtlCost", &NinjaDeviceUpgrade::mtlCost},
                               std::pair{"btrCost", &NinjaDeviceUpgrade::btrCost},
                               std::pair{"chpCost", &NinjaDeviceUpgrade::chpCost}}) {
        // The sign is looked at only when Get has read a value; zero is a valid cost.
        if (r.Get(key, upgrade.*member) && upgrade.*member < 0) {
            errors.Add(r.PointerOf(key), "a cost cannot be negative");
        }
    }
    for (const SkillSlot& slot : kSkillSlots) {
        std::string id;
        if (!r.GetText(slot.key, id, kMaxNameChars)) {
            continue;
        }
        // The id is exchanged for the shared skill, so two levels naming the same id refer to one
        // object. AppendSkillsOf relies on this to spot repeats.
        SkillRef skill = catalogue.FindSkill(id);
        if (!skill) {
            errors.Add(r.PointerOf(slot.key), "unknown skill \"" + id + "\"");
            continue;
        }
        // A skill in the wrong role is reported but still stored below; the error count is what
        // fails the file. Slots without a role, such as passiveSkill2, skip the question.
        if (slot.role != nullptr && !(shapeOf(skill->type).roles.*slot.role)) {
            errors.Add(r.PointerOf(slot.key),
                       "skill \"" + id + "\" of type " + EnumLabel(skill->type) +
                           " has no " + std::string(slot.roleName) + " effect");
        }
        upgrade.*slot.member = std::move(skill);
    }
    r.GetText("Description", upgrade.Description, kMaxDescriptionChars);
    r.Get("IsInstant", upgrade.IsInstant);
    r.RejectUnknownKeys();
    // Judged on what is written, so that a misspelt skill id is reported once.
    const bool hasButton = r.Child("deviceSkill") != nullptr;
    const bool hasEnter = r.Child("enterSkill") != nullptr;
    // IsObject keeps a value that is no object from also being blamed for missing keys. A level
    // with just a passiveSkill fails here, one with just an enterSkill passes.
    if (r.IsObject() && !hasButton && !hasEnter) {
        errors.Add(pointer, "a level needs a deviceSkill or an enterSkill");
    }
    // A second slot needs its own first one: deviceSkill2 beside only an enterSkill passes the
    // check above and fails here.
    if (r.Child("deviceSkill2") != nullptr && !hasButton) {
        errors.Add(r.PointerOf("deviceSkill2"), "deviceSkill2 needs a deviceSkill");
    }
    if (r.Child("enterSkill2") != nullptr && !hasEnter) {
        errors.Add(r.PointerOf("enterSkill2"), "enterSkill2 needs an enterSkill");
    }
    return upgrade;
}

// Adds the level's skills that the list does not hold yet, comparing references and not contents.
// Levels with skills A, B and then A, C give A, B, C, while two ids with equal contents stay two
// entries.
void AppendSkillsOf(const NinjaDeviceUpgrade& upgrade, std::vector<SkillRef>& skills) {
    for (const SkillSlot& slot : kSkillSlots) {
        const SkillRef& skill = upgrade.*slot.member;
        if (skill && std::ranges::find(skills, skill) == skills.end()) {
            skills.push_back(skill);
        }
    }
}

// Builds one device and gathers its skill list from its levels. The catalogue must already hold
// the skills; names and kinds are not compared with other devices here, which is left to
// ParseDeviceCatalogue.
NinjaDevice ParseDevice(const Json& value, const std::string& pointer,
                        const DeviceCatalogue& catalogue, const NoteCatalogue* notes,
                        SkillShapeOf shapeOf, ErrorSink& errors) {
    NinjaDevice device;
    ObjectReader r(value, pointer, errors);
    if (r.GetRequiredText("Name", device.Name, kMaxNameChars) && device.Name.empty()) {
        errors.Add(r.PointerOf("Name"), "a device needs a non-empty Name");
    }
    for (auto [key, member] : {std::pair{"sprite", &NinjaDevice::sprite},
                               std::pair{"inInventoryEquipped", &NinjaDevice::inInventoryEquipped},
                               std::pair{"inInventory", &NinjaDevice::inInventory},
                               std::pair{"inFactory", &NinjaDevice::inFactory},
                               std::pair{"inFactoryInactive", &NinjaDevice::inFactoryInactive},
                               std::pair{"onWall", &NinjaDevice::onWall},
                               std::pair{"onWallFound", &NinjaDevice::onWallFound},
                               std::pair{"prefab", &NinjaDevice::prefab}}) {
        r.GetText(key, device.*member, kMaxNameChars);
    }
    r.GetText("Description", device.Description, kMaxDescriptionChars);
    if (r.GetRequired("QuonIdentifier", device.QuonIdentifier) &&
        device.QuonIdentifier == QuonDeviceIdentifier::None) {
        errors.Add(r.PointerOf("QuonIdentifier"), "a device kind cannot be None");
    }
    std::int32_t helpId = 0;
    // The key is read even when notes is null; only the lookup is left out. The list is checked
    // before Find, so the ID of a story note, for example, is refused and deviceHelp stays unset.
    if (r.Get("deviceHelp", helpId) && notes != nullptr) {
        if (notes->ListOf(helpId) != "deviceHelp") {
            errors.Add(r.PointerOf("deviceHelp"),
                       "note " + std::to_string(helpId) + " is not a deviceHelp page");
        } else {
            device.deviceHelp = notes->Find(helpId);
        }
    }
    std::int32_t parts = static_cast<std::int32_t>(kDefaultSchemePartCount);
    if (r.Get("schemePartCount", parts) && parts < 1) {
        errors.Add(r.PointerOf("schemePartCount"), "a device needs at least one scheme part");
        parts = 1;
    }
    // One flag per scheme part, all false at first. The lower bound matters because a negative
    // count converted to size_t would ask for a huge vector: -1 is reported, becomes 1 and gives a
    // single flag.
    device.schemePart.assign(static_cast<std::size_t>(std::max(parts, 1)), false);
    if (const Json* levels = r.Child("upgradeCosts")) {
        const std::string levelsPointer = r.PointerOf("upgradeCosts");
        if (!levels->is_array()) {
            errors.Add(levelsPointer, "expected array, got " + DescribeJsonType(*levels));
        } else {
            for (std::size_t i = 0; i < levels->size(); ++i) {
                // A level with errors is kept too, so positions match the file: the first level of
                // the third device is entry 0 and is reported under /devices/2/upgradeCosts/0.
                device.upgradeCosts.push_back(
                    ParseUpgrade((*levels)[i], ChildPointer(levelsPointer, i), catalogue, shapeOf, errors));
                AppendSkillsOf(device.upgradeCosts.back(), device.ninjaDeviceSkills);
            }
        }
    }
    r.RejectUnknownKeys();
    if (r.IsObject() && device.upgradeCosts.empty()) {
        errors.Add(r.PointerOf("upgradeCosts"), "a device needs at least one upgrade level");
    }
    // There must be at least as many parts as levels: three levels with a schemePartCount of 2
    // fail, with 5 they pass.
    if (device.upgradeCosts.size() > device.schemePart.size()) {
        errors.Add(r.PointerOf("schemePartCount"),
                   std::to_string(device.upgradeCosts.size()) + " levels need at least " +
                       std::to_string(device.upgradeCosts.size()) + " scheme parts");
    }
    return device;
}

}  // namespace

DeviceCatalogue ParseDeviceCatalogue(const Json& document, const NoteCatalogue* notes,
                                     SkillShapeOf shapeOf, ErrorSink& errors) {
    DeviceCatalogue catalogue;
    ObjectReader root(document, "", errors);
    if (const Json* skills = root.Child("skills")) {
        const std::string skillsPointer = root.PointerOf("skills");
        if (!skills->is_object()) {
            errors.Add(skillsPointer, "expected object, got " + DescribeJsonType(*skills));
        } else {
            // The skills have to be complete before the first device is parsed, since FindSkill
            // looks only in this map. A skill with errors is stored as well, so that devices
            // naming it do not add an unknown-skill error on top.
            for (const auto& [id, value] : skills->items()) {
                catalogue.skills.emplace(id, std::make_shared<const NinjaDeviceSkill>(ParseSkill(
                                                 value, ChildPointer(skillsPointer, id), shapeOf, errors)));
            }
        }
    }
    if (const Json* devices = root.Child("devices")) {
        const std::string devicesPointer = root.PointerOf("devices");
        if (!devices->is_array()) {
            errors.Add(devicesPointer, "expected array, got " + DescribeJsonType(*devices));
        } else {
            std::set<std::string> names;
            std::set<QuonDeviceIdentifier> kinds;
            for (std::size_t i = 0; i < devices->size(); ++i) {
                const std::string pointer = ChildPointer(devicesPointer, i);
                NinjaDevice device = ParseDevice((*devices)[i], pointer, catalogue, notes, shapeOf, errors);
                // Empty names, and the kind None below, stay out of the sets: they are errors in
                // their own right, and two nameless devices would otherwise be called duplicates
                // as well.
                if (!device.Name.empty() && !names.insert(device.Name).second) {
                    errors.Add(ChildPointer(pointer, "Name"),
                               "duplicate device Name \"" + device.Name + "\"");
                }
                if (device.QuonIdentifier != QuonDeviceIdentifier::None &&
                    !kinds.insert(device.QuonIdentifier).second) {
                    errors.Add(ChildPointer(pointer, "QuonIdentifier"),
                               "duplicate device kind " + EnumLabel(device.QuonIdentifier));
                }
                // Duplicates are added too, after being reported, so entry i still matches element
                // i of the file's array.
                catalogue.devices.push_back(std::move(device));
            }
        }
    }
    root.RejectUnknownKeys();
    return catalogue;
}

}  // namespace quon
