#include "progress/nrbf/save_record.hpp"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "progress/nrbf/object_model.hpp"
#include "progress/nrbf/reader.hpp"
#include "progress/nrbf/writer.hpp"

namespace quon::nrbf {

// A linear scan in list order, so when two entries carry the same pair the earlier one wins, and a
// null list gives null just as a missing entry does. The result points into mapStats and dangles
// once that vector reallocates or is replaced.
const MapStats* QuonSave::GetSingleMapStats(std::int32_t cmp, std::int32_t map) const {
  if (!mapStats) return nullptr;
  for (const MapStats& s : *mapStats)
    if (s.campIndex == cmp && s.mapIndex == map) return &s;
  return nullptr;
}

MapStats* QuonSave::GetSingleMapStats(std::int32_t cmp, std::int32_t map) {
  // as_const selects the const overload; without it the call would select this function again and
  // recurse forever. Casting const away is allowed because the object is not const here.
  return const_cast<MapStats*>(std::as_const(*this).GetSingleMapStats(cmp, map));
}

namespace {

// Goes into the type names of the Int32 and String lists. The reader cuts a list's type name at
// the first comma, so a file that names another assembly for the elements still matches.
constexpr const char* kSystemAssembly = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";

// How .NET lays out a List<T> of one element type: the declared type of `_items` and the element
// type of the array it holds.
struct ListShape {
  std::string elementName;
  std::string assembly;
  TypeInfo itemsType;
  TypeInfo elementType;

  // For MapStats this gives System.Collections.Generic.List`1[[MapStats, Quon]], which
  // ListElementName takes apart again.
  std::string TypeName() const { return std::string(kListPrefix) + elementName + ", " + assembly + std::string(kListSuffix); }

  static ListShape OfRecords(const std::string& name) {
    return {name, kSaveLibrary, TypeInfo::Class(name + "[]", kSaveLibrary), TypeInfo::Class(name, kSaveLibrary)};
  }
  static ListShape OfInt32() {
    return {"System.Int32", kSystemAssembly, TypeInfo::ArrayOf(PrimitiveType::Int32), TypeInfo::Of(PrimitiveType::Int32)};
  }
  static ListShape OfStrings() {
    return {"System.String", kSystemAssembly, TypeInfo::StringArray(), TypeInfo::String()};
  }
};

// The element type named by "System.Collections.Generic.List`1[[T, assembly]]", or empty.
std::string_view ListElementName(std::string_view typeName) {
  // An empty result equals none of the element names SaveReader asks for, so a class that is not a
  // generic list is refused there.
  if (!typeName.starts_with(kListPrefix) || !typeName.ends_with(kListSuffix)) return {};
  // The prefix ends in opening brackets and the suffix is closing ones, so they cannot overlap and
  // the length cannot wrap below zero. A list of MapStats leaves "MapStats, Quon" here.
  std::string_view inner = typeName.substr(kListPrefix.size(), typeName.size() - kListPrefix.size() - kListSuffix.size());
  // Without a comma, find gives npos and the whole inner text becomes the name, so an element
  // written without its assembly is accepted too.
  std::string_view name = inner.substr(0, inner.find(','));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// ---------------------------------------------------------------------------------- writing

class SaveBuilder {
 public:
  ObjectPtr Build(const QuonSave& s) {
    auto mapStats = Records(s.mapStats, [&](const MapStats& m) { return MapStatsObject(m); });
    auto available = Records(s.devicesAvailable, [&](const QuonDeviceSave& d) { return DeviceObject(d); });
    auto toLoad = Records(s.devicesToLoad, [&](const QuonDeviceSave& d) { return DeviceObject(d); });
    auto keys = Records(s.mapKeys, [&](const MapKey& k) { return MapKeyObject(k); });
    ClassObject c{"QuonSave", kSaveLibrary, {}, false};
    c.members = {
        List("mapStats", ListShape::OfRecords("MapStats"), std::move(mapStats)),
        List("devicesAvailable", ListShape::OfRecords("QuonDeviceSave"), std::move(available)),
        List("devicesToLoad", ListShape::OfRecords("QuonDeviceSave"), std::move(toLoad)),
        List("mapKeys", ListShape::OfRecords("MapKey"), std::move(keys)),
        Int("mtlTotal", s.mtlTotal),
        Int("btrTotal", s.btrTotal),
        Int("chpTotal", s.chpTotal),
        Bools("tutorialSteps", s.tutorialSteps),
        Bool("IsTutorialPassed", s.IsTutorialPassed),
        Int("LastCampaign", s.LastCampaign),
        Int("currentCampaign", s.currentCampaign),
        Bools("campaignsUnlocked", s.campaignsUnlocked),
        Bools("campaignsOpen", s.campaignsOpen),
        Bool("tutorialPassed", s.tutorialPassed),
        Bool("tutorialCrafted", s.tutorialCrafted),
        Int("ScenarioNote", s.ScenarioNote),
        List("NotesCoverage", ListShape::OfStrings(), Texts(s.NotesCoverage)),
        List("TovinNotesID", ListShape::OfInt32(), Ints(s.TovinNotesID)),
        List("DeviceHelpID", ListShape::OfInt32(), Ints(s.DeviceHelpID)),
        List("DroidHelpID", ListShape::OfInt32(), Ints(s.DroidHelpID)),
        Enum("InboxTarget", "Inbox+target", s.InboxTarget),
    };
    return MakeObject(std::move(c));
  }

 private:
  using Items = std::optional<std::vector<Value>>;

  static Member Int(const char* name, std::int32_t v) {
    return {name, TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(v)};
  }
  static Member Bool(const char* name, bool v) {
    return {name, TypeInfo::Of(PrimitiveType::Boolean), Primitive::Boolean(v)};
  }
  static Member Bools(const char* name, const std::optional<std::vector<bool>>& v) {
    Member m{name, TypeInfo::ArrayOf(PrimitiveType::Boolean), std::monostate{}};
    if (v) {
      ArrayObject a{TypeInfo::Of(PrimitiveType::Boolean), {}};
      a.items.reserve(v->size());
      for (bool b : *v) a.items.emplace_back(Primitive::Boolean(b));
      m.value = MakeObject(std::move(a));
    }
    return m;
  }
  // Enumerations are value types of our library holding their number in `value__`.
  static Member Enum(const char* name, const char* typeName, std::int32_t v) {
    ClassObject e{typeName, kSaveLibrary, {Int("value__", v)}, true};
    return {name, TypeInfo::Class(typeName, kSaveLibrary), MakeObject(std::move(e))};
  }

  static Member List(const char* name, const ListShape& shape, Items items) {
    std::string typeName = shape.TypeName();
    Member m{name, TypeInfo::SystemClass(typeName), std::monostate{}};
    if (items) {
      auto size = static_cast<std::int32_t>(items->size());
      ClassObject list{std::move(typeName), "", {}, false};
      list.members = {
          {"_items", shape.itemsType, MakeObject(ArrayObject{shape.elementType, std::move(*items)})},
          Int("_size", size),
          Int("_version", size),
      };
      m.value = MakeObject(std::move(list));
    }
    return m;
  }

  template <class T, class F>
  static Items Records(const std::optional<std::vector<T>>& v, F make) {
    if (!v) return std::nullopt;
    std::vector<Value> items;
    items.reserve(v->size());
    for (const T& x : *v) items.emplace_back(make(x));
    return items;
  }
  static Items Ints(const std::optional<std::vector<std::int32_t>>& v) {
    return Records(v, [](std::int32_t x) { return Primitive::Int32(x); });
  }
  // Strings are immutable, so equal texts can share one record.
  Items Texts(const std::optional<std::vector<std::string>>& v) {
    return Records(v, [&](const std::string& x) {
      ObjectPtr& shared = strings_[x];
      if (!shared) shared = MakeString(x);
      return shared;
    });
  }

  static ObjectPtr MapStatsObject(const MapStats& m) {
    ClassObject c{"MapStats", kSaveLibrary, {}, false};
    c.members = {Int("campIndex", m.campIndex), Int("mapIndex", m.mapIndex), Int("completionStat", m.completionStat),
                 Int("alarmsStat", m.alarmsStat), Int("attempts", m.attempts), Bool("IsBlocked", m.IsBlocked),
                 Bool("isMain", m.isMain)};
    return MakeObject(std::move(c));
  }
  static ObjectPtr MapKeyObject(const MapKey& k) {
    ClassObject c{"MapKey", kSaveLibrary, {}, false};
    c.members = {Bool("isCampaignKey", k.isCampaignKey), Int("campaign", k.campaign), Int("map", k.map)};
    return MakeObject(std::move(c));
  }
  static ObjectPtr DeviceObject(const QuonDeviceSave& d) {
    ClassObject c{"QuonDeviceSave", kSaveLibrary, {}, false};
    c.members = {Enum("QuonIdentifier", "QuonDeviceIdentifier", d.QuonIdentifier),
                 Bools("schemesAvailable", d.schemesAvailable), Int("upgradesDone", d.upgradesDone),
                 Bool("seenByUser", d.seenByUser)};
    return MakeObject(std::move(c));
  }

  std::unordered_map<std::string, ObjectPtr> strings_;
};

// ---------------------------------------------------------------------------------- reading

struct Failure {
  Error error;
};

// A class instance being mapped, with the path that names it in messages.
struct Node {
  const ClassObject& object;
  std::size_t offset;
  std::string path;
};

class SaveReader {
 public:
  QuonSave Read(const Object& root) {
    Node n = Expect(root, "QuonSave", "the root object");
    n.path = "QuonSave";
    QuonSave s;
    s.mapStats = List<MapStats>(n, "mapStats", "MapStats", [&](Node e) { return ReadMapStats(e); });
    s.devicesAvailable = List<QuonDeviceSave>(n, "devicesAvailable", "QuonDeviceSave", [&](Node e) { return ReadDevice(e); });
    s.devicesToLoad = List<QuonDeviceSave>(n, "devicesToLoad", "QuonDeviceSave", [&](Node e) { return ReadDevice(e); });
    s.mapKeys = List<MapKey>(n, "mapKeys", "MapKey", [&](Node e) { return ReadMapKey(e); });
    s.mtlTotal = Int(n, "mtlTotal");
    s.btrTotal = Int(n, "btrTotal");
    s.chpTotal = Int(n, "chpTotal");
    s.tutorialSteps = Bools(n, "tutorialSteps");
    s.IsTutorialPassed = Bool(n, "IsTutorialPassed");
    s.LastCampaign = Int(n, "LastCampaign");
    s.currentCampaign = Int(n, "currentCampaign");
    s.campaignsUnlocked = Bools(n, "campaignsUnlocked");
    s.campaignsOpen = Bools(n, "campaignsOpen");
    s.tutorialPassed = Bool(n, "tutorialPassed");
    s.tutorialCrafted = Bool(n, "tutorialCrafted");
    s.ScenarioNote = Int(n, "ScenarioNote");
    s.NotesCoverage = Strings(n, "NotesCoverage");
    s.TovinNotesID = Ints(n, "TovinNotesID");
    s.DeviceHelpID = Ints(n, "DeviceHelpID");
    s.DroidHelpID = Ints(n, "DroidHelpID");
    s.InboxTarget = Enum(n, "InboxTarget", "Inbox+target");
    return s;
  }

 private:
  [[noreturn]] static void Fail(std::size_t at, const std::string& message) { throw Failure{Error{at, message}}; }

  static Node Expect(const Object& o, std::string_view typeName, const std::string& path) {
    const ClassObject* c = o.AsClass();
    if (!c || c->typeName != typeName) Fail(o.offset, path + " is not a " + std::string(typeName) + " record");
    return Node{*c, o.offset, path};
  }

  static const Value& Get(const Node& n, const char* name) {
    const Member* m = n.object.Find(name);
    if (!m) Fail(n.offset, n.path + " has no member " + name);
    return m->value;
  }

  static const Primitive& PrimitiveOf(const Node& n, const char* name, PrimitiveType type, const char* what) {
    const Primitive* p = std::get_if<Primitive>(&Get(n, name));
    if (!p || p->type != type) Fail(n.offset, n.path + "." + name + " is not " + what);
    return *p;
  }
  static std::int32_t Int(const Node& n, const char* name) {
    return PrimitiveOf(n, name, PrimitiveType::Int32, "a 32-bit integer").AsInt32();
  }
  static bool Bool(const Node& n, const char* name) {
    return PrimitiveOf(n, name, PrimitiveType::Boolean, "a boolean").AsBoolean();
  }

  // The object a member holds, or null for a null member.
  static const Object* ObjectOf(const Node& n, const char* name) {
    const Value& v = Get(n, name);
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    const ObjectPtr* o = std::get_if<ObjectPtr>(&v);
    if (!o) Fail(n.offset, n.path + "." + name + " is a primitive value, not an object");
    return o->get();
  }

  static std::optional<std::vector<bool>> Bools(const Node& n, const char* name) {
    const Object* o = ObjectOf(n, name);
    if (!o) return std::nullopt;
    const ArrayObject* a = o->AsArray();
    if (!a || a->elementType != TypeInfo::Of(PrimitiveType::Boolean))
      Fail(o->offset, n.path + "." + name + " is not a boolean array");
    std::vector<bool> out;
    out.reserve(a->items.size());
    for (const Value& v : a->items) {
      const Primitive* p = std::get_if<Primitive>(&v);
      if (!p || p->type != PrimitiveType::Boolean) Fail(o->offset, n.path + "." + name + " holds a non-boolean");
      out.push_back(p->AsBoolean());
    }
    return out;
  }

  static std::int32_t Enum(const Node& n, const char* name, std::string_view typeName) {
    const Object* o = ObjectOf(n, name);
    if (!o) Fail(n.offset, n.path + "." + name + " is null");
    return Int(Expect(*o, typeName, n.path + "." + name), "value__");
  }

  // The first `_size` entries of a List<T> whose T is `elementName`, each given to `read` with its
  // path; null entries are refused.
  template <class T, class F>
  static std::optional<std::vector<T>> ListOf(const Node& n, const char* name, std::string_view elementName, F read) {
    const Object* o = ObjectOf(n, name);
    if (!o) return std::nullopt;
    std::string path = n.path + "." + name;
    const ClassObject* list = o->AsClass();
    if (!list || ListElementName(list->typeName) != elementName)
      Fail(o->offset, path + " is not a list of " + std::string(elementName));
    Node ln{*list, o->offset, path};
    std::int32_t size = Int(ln, "_size");
    const Object* itemsObject = ObjectOf(ln, "_items");
    const ArrayObject* items = itemsObject ? itemsObject->AsArray() : nullptr;
    if (!items) Fail(o->offset, path + "._items is not an array");
    if (size < 0 || static_cast<std::size_t>(size) > items->items.size())
      Fail(o->offset, path + "._size " + std::to_string(size) + " does not fit its " +
                          std::to_string(items->items.size()) + " items");
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
      std::string itemPath = path + "[" + std::to_string(i) + "]";
      const Value& v = items->items[i];
      if (std::holds_alternative<std::monostate>(v)) Fail(itemsObject->offset, itemPath + " is null");
      out.push_back(read(v, itemsObject->offset, itemPath));
    }
    return out;
  }

  template <class T, class F>
  static std::optional<std::vector<T>> List(const Node& n, const char* name, std::string_view typeName, F readRecord) {
    return ListOf<T>(n, name, typeName, [&](const Value& v, std::size_t at, const std::string& path) {
      const ObjectPtr* o = std::get_if<ObjectPtr>(&v);
      if (!o) Fail(at, path + " is not a " + std::string(typeName) + " record");
      return readRecord(Expect(**o, typeName, path));
    });
  }

  static std::optional<std::vector<std::int32_t>> Ints(const Node& n, const char* name) {
    return ListOf<std::int32_t>(n, name, "System.Int32", [](const Value& v, std::size_t at, const std::string& path) {
      const Primitive* p = std::get_if<Primitive>(&v);
      if (!p || p->type != PrimitiveType::Int32) Fail(at, path + " is not a 32-bit integer");
      return p->AsInt32();
    });
  }

  static std::optional<std::vector<std::string>> Strings(const Node& n, const char* name) {
    return ListOf<std::string>(n, name, "System.String", [](const Value& v, std::size_t at, const std::string& path) {
      const ObjectPtr* o = std::get_if<ObjectPtr>(&v);
      const std::string* s = o ? (*o)->AsString() : nullptr;
      if (!s) Fail(at, path + " is not a string");
      return *s;
    });
  }

  static MapStats ReadMapStats(const Node& n) {
    MapStats m;
    m.campIndex = Int(n, "campIndex");
    m.mapIndex = Int(n, "mapIndex");
    m.completionStat = Int(n, "completionStat");
    m.alarmsStat = Int(n, "alarmsStat");
    m.attempts = Int(n, "attempts");
    m.IsBlocked = Bool(n, "IsBlocked");
    m.isMain = Bool(n, "isMain");
    return m;
  }
  static MapKey ReadMapKey(const Node& n) {
    MapKey k;
    k.isCampaignKey = Bool(n, "isCampaignKey");
    k.campaign = Int(n, "campaign");
    k.map = Int(n, "map");
    return k;
  }
  static QuonDeviceSave ReadDevice(const Node& n) {
    QuonDeviceSave d;
    d.QuonIdentifier = Enum(n, "QuonIdentifier", "QuonDeviceIdentifier");
    d.schemesAvailable = Bools(n, "schemesAvailable");
    d.upgradesDone = Int(n, "upgradesDone");
    d.seenByUser = Bool(n, "seenByUser");
    return d;
  }
};

}  // namespace

std::vector<std::uint8_t> WriteQuonSave(const QuonSave& save) { return WriteMessage(SaveBuilder().Build(save)); }

Result<QuonSave> ReadQuonSave(std::span<const std::uint8_t> bytes) {
  Result<ObjectPtr> message = ReadMessage(bytes);
  if (!message) return message.error();
  try {
    return SaveReader().Read(*message.value());
  } catch (const Failure& f) {
    return f.error;
  }
}

}  // namespace quon::nrbf
