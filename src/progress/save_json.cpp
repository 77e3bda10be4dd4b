/*
 * Turns the saved-game record into JSON and back, so that a save can be edited as text. SaveToJson
 * writes members in a fixed order and keeps null lists apart from empty ones. SaveFromJson reads
 * the same keys through StrictObject, which gathers problems in the error sink instead of stopping
 * at the first one. The two directions must stay in step: a member added to one has to be added to
 * the other, or the output of the first is rejected by the second.
 */
#include "progress/save_json.hpp"

#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/enum_names.hpp"

namespace quon {

namespace {

using OJson = nlohmann::ordered_json;

// The position of a name is its number in the record: 1 is written as "droids", and "droids" is
// read back as 1. Reordering the names would change the meaning of JSON already written.
constexpr std::string_view kInboxNames[] = {"none", "droids", "gadgets"};

// The range check guards the array index. A value outside it, such as -1 or 3, goes out as a plain
// number, which GetNamed accepts, so an odd save survives the round trip unchanged.
OJson InboxToJson(std::int32_t value) {
    if (value >= 0 && value < static_cast<std::int32_t>(std::size(kInboxNames))) {
        return std::string(kInboxNames[value]);
    }
    return value;
}

// A kind without a name stays a number for the same reason: the record can hold values the enum
// does not name, and they must not be lost.
OJson KindToJson(std::int32_t value) {
    if (auto name = EnumName(static_cast<QuonDeviceIdentifier>(value))) return std::string(*name);
    return value;
}

template <class T, class F>
OJson ListToJson(const std::optional<std::vector<T>>& list, F each) {
    // A list that is absent becomes null, while a present list with no items becomes []. GetList
    // restores the same difference.
    if (!list) return nullptr;
    OJson out = OJson::array();
    for (const T& item : *list) out.push_back(each(item));
    return out;
}

template <class T>
OJson PlainListToJson(const std::optional<std::vector<T>>& list) {
    return ListToJson(list, [](const T& v) { return OJson(v); });
}

// Elements of a const vector<bool> are read as bool values, so the function takes a plain bool and
// each flag becomes a JSON true or false.
OJson FlagsToJson(const std::optional<std::vector<bool>>& flags) {
    return ListToJson(flags, [](bool v) { return OJson(v); });
}

}  // namespace

OJson SaveToJson(const nrbf::QuonSave& save) {
    auto device = [](const nrbf::QuonDeviceSave& d) {
        // An initializer list made up of pairs that each begin with a string is taken by the JSON
        // library as an object, not as an array of arrays.
        return OJson{{"QuonIdentifier", KindToJson(d.QuonIdentifier)},
                     {"schemesAvailable", FlagsToJson(d.schemesAvailable)},
                     {"upgradesDone", d.upgradesDone},
                     {"seenByUser", d.seenByUser}};
    };
    // Starts as null and becomes an object at the first keyed assignment. The ordered type keeps
    // the order of insertion, so the order of these statements is the order in the text.
    OJson out;
    out["mapStats"] = ListToJson(save.mapStats, [](const nrbf::MapStats& s) {
        return OJson{{"campIndex", s.campIndex},           {"mapIndex", s.mapIndex},
                     {"completionStat", s.completionStat}, {"alarmsStat", s.alarmsStat},
                     {"attempts", s.attempts},             {"IsBlocked", s.IsBlocked},
                     {"isMain", s.isMain}};
    });
    out["devicesAvailable"] = ListToJson(save.devicesAvailable, device);
    out["devicesToLoad"] = ListToJson(save.devicesToLoad, device);
    out["mapKeys"] = ListToJson(save.mapKeys, [](const nrbf::MapKey& k) {
        return OJson{{"isCampaignKey", k.isCampaignKey}, {"campaign", k.campaign}, {"map", k.map}};
    });
    out["mtlTotal"] = save.mtlTotal;
    out["btrTotal"] = save.btrTotal;
    out["chpTotal"] = save.chpTotal;
    out["tutorialSteps"] = FlagsToJson(save.tutorialSteps);
    out["IsTutorialPassed"] = save.IsTutorialPassed;
    out["LastCampaign"] = save.LastCampaign;
    out["currentCampaign"] = save.currentCampaign;
    out["campaignsUnlocked"] = FlagsToJson(save.campaignsUnlocked);
    out["campaignsOpen"] = FlagsToJson(save.campaignsOpen);
    out["tutorialPassed"] = save.tutorialPassed;
    out["tutorialCrafted"] = save.tutorialCrafted;
    out["ScenarioNote"] = save.ScenarioNote;
    out["NotesCoverage"] = PlainListToJson(save.NotesCoverage);
    out["TovinNotesID"] = PlainListToJson(save.TovinNotesID);
    out["DeviceHelpID"] = PlainListToJson(save.DeviceHelpID);
    out["DroidHelpID"] = PlainListToJson(save.DroidHelpID);
    out["InboxTarget"] = InboxToJson(save.InboxTarget);
    return out;
}

namespace {

// Reads the members of one object strictly: each asked-for key must be there.
class StrictObject {
public:
    StrictObject(const Json& value, std::string pointer, ErrorSink& errors)
        : reader_(value, std::move(pointer), errors) {}

    ErrorSink& errors() { return reader_.Errors(); }

    template <class T>
    void Get(std::string_view key, T& out) { reader_.GetRequired(key, out); }

    // A member that may be null; `each` reads one element.
    template <class T, class F>
    void GetList(std::string_view key, std::optional<std::vector<T>>& out, F each) {
        const Json* value = Required(key);
        if (value == nullptr) return;
        const std::string pointer = reader_.PointerOf(key);
        // Null is a valid value and clears the list; it differs from a missing key, which Required
        // has already reported.
        if (value->is_null()) {
            out.reset();
            return;
        }
        if (!value->is_array()) {
            errors().Add(pointer, "expected an array or null, got " + DescribeJsonType(*value));
            return;
        }
        // Items are gathered apart and moved into out at the end, so a value of the wrong type
        // leaves out as it was.
        std::vector<T> items;
        for (std::size_t i = 0; i < value->size(); ++i) {
            // An element that fails to read is still added with whatever was filled in, so the
            // loop goes on and reports the faults of later elements too. SaveFromJson drops the
            // whole record in that case.
            T item{};
            each((*value)[i], ChildPointer(pointer, i), item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    template <class T>
    void GetPlainList(std::string_view key, std::optional<std::vector<T>>& out) {
        GetList(key, out, [this](const Json& v, const std::string& at, T& item) {
            ReadJsonValue(v, at, errors(), item);
        });
    }

    // Each flag is read into a separate bool, because vector<bool> packs its elements and cannot
    // give a bool reference to one.
    void GetFlags(std::string_view key, std::optional<std::vector<bool>>& out) {
        GetList(key, out, [this](const Json& v, const std::string& at, bool& item) {
            ReadJsonValue(v, at, errors(), item);
        });
    }

    // A name from `names` or a 32-bit number.
    template <class Named>
    void GetNamed(std::string_view key, std::int32_t& out, Named fromName) {
        const Json* value = Required(key);
        if (value == nullptr) return;
        const std::string pointer = reader_.PointerOf(key);
        // A string has to be a known name, while a number is only checked by type. For the inbox,
        // "gadgets" gives 2, and 7 stays 7 and is left for the keeper to judge when it loads the
        // record.
        if (value->is_string()) {
            const auto& name = value->get_ref<const std::string&>();
            if (auto v = fromName(name)) {
                out = *v;
            } else {
                errors().Add(pointer, "unknown name \"" + name + "\"");
            }
            return;
        }
        ReadJsonValue(*value, pointer, errors(), out);
    }

    // Call this after the last Get. It is given no list of keys, so it can judge only by the
    // members asked for until then.
    void Finish() { reader_.RejectUnknownKeys(); }

private:
    // An absent key is reported at the pointer of the object that lacks it, since the member
    // itself has no place in the document. When the value is no object at all, nothing is added
    // here, which avoids one message for each expected key.
    const Json* Required(std::string_view key) {
        const Json* value = reader_.Child(key);
        if (value == nullptr && reader_.IsObject()) {
            errors().Add(reader_.Pointer(), "missing key \"" + std::string(key) + "\"");
        }
        return value;
    }

    ObjectReader reader_;
};

// The reverse of InboxToJson. The comparison is exact, so "Droids" is an unknown name.
std::optional<std::int32_t> InboxFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kInboxNames); ++i) {
        if (kInboxNames[i] == name) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::optional<std::int32_t> KindFromName(std::string_view name) {
    if (auto kind = EnumFromName<QuonDeviceIdentifier>(name)) return static_cast<std::int32_t>(*kind);
    return std::nullopt;
}

// Used for owned devices and devices to load alike, so both lists keep one format, matching the
// device function in SaveToJson.
void ReadDevice(const Json& value, const std::string& pointer, ErrorSink& errors,
                nrbf::QuonDeviceSave& d) {
    StrictObject o(value, pointer, errors);
    o.GetNamed("QuonIdentifier", d.QuonIdentifier, KindFromName);
    o.GetFlags("schemesAvailable", d.schemesAvailable);
    o.Get("upgradesDone", d.upgradesDone);
    o.Get("seenByUser", d.seenByUser);
    o.Finish();
}

}  // namespace

std::optional<nrbf::QuonSave> SaveFromJson(const Json& document, ErrorSink& errors) {
    // The sink may already hold errors from earlier work, so success is judged by whether the
    // count grew, not by whether it is zero.
    const std::size_t before = errors.Count();
    nrbf::QuonSave save;
    // The empty pointer denotes the document root, so every reported pointer is a full path from
    // the top.
    StrictObject o(document, "", errors);
    o.GetList("mapStats", save.mapStats,
              [&](const Json& v, const std::string& at, nrbf::MapStats& s) {
                  StrictObject m(v, at, errors);
                  m.Get("campIndex", s.campIndex);
                  m.Get("mapIndex", s.mapIndex);
                  m.Get("completionStat", s.completionStat);
                  m.Get("alarmsStat", s.alarmsStat);
                  m.Get("attempts", s.attempts);
                  m.Get("IsBlocked", s.IsBlocked);
                  m.Get("isMain", s.isMain);
                  m.Finish();
              });
    auto device = [&](const Json& v, const std::string& at, nrbf::QuonDeviceSave& d) {
        ReadDevice(v, at, errors, d);
    };
    o.GetList("devicesAvailable", save.devicesAvailable, device);
    o.GetList("devicesToLoad", save.devicesToLoad, device);
    o.GetList("mapKeys", save.mapKeys, [&](const Json& v, const std::string& at, nrbf::MapKey& k) {
        StrictObject m(v, at, errors);
        m.Get("isCampaignKey", k.isCampaignKey);
        m.Get("campaign", k.campaign);
        m.Get("map", k.map);
        m.Finish();
    });
    o.Get("mtlTotal", save.mtlTotal);
    o.Get("btrTotal", save.btrTotal);
    o.Get("chpTotal", save.chpTotal);
    o.GetFlags("tutorialSteps", save.tutorialSteps);
    o.Get("IsTutorialPassed", save.IsTutorialPassed);
    o.Get("LastCampaign", save.LastCampaign);
    o.Get("currentCampaign", save.currentCampaign);
    o.GetFlags("campaignsUnlocked", save.campaignsUnlocked);
    o.GetFlags("campaignsOpen", save.campaignsOpen);
    o.Get("tutorialPassed", save.tutorialPassed);
    o.Get("tutorialCrafted", save.tutorialCrafted);
    o.Get("ScenarioNote", save.ScenarioNote);
    o.GetPlainList("NotesCoverage", save.NotesCoverage);
    o.GetPlainList("TovinNotesID", save.TovinNotesID);
    o.GetPlainList("DeviceHelpID", save.DeviceHelpID);
    o.GetPlainList("DroidHelpID", save.DroidHelpID);
    o.GetNamed("InboxTarget", save.InboxTarget, InboxFromName);
    o.Finish();
    // Tested once at the end, after every member was tried, so a single run lists all the problems
    // found. A partly filled record is never handed out.
    if (errors.Count() != before) return std::nullopt;
    return save;
}

}  // namespace quon
