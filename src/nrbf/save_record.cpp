/*
 * Maps a QuonSave to and from one binary .NET message by way of an object graph. Writing builds
 * the graph bottom-up, each record filling a layout by position, and hands it to WriteMessage.
 * Reading lets ReadMessage parse the bytes first, then walks the graph by member name, checking
 * types and copying values out, so the finished record no longer needs the graph. Once a record
 * kind has been read in declared order, later instances with the same layout are read by position.
 * Mapping failures travel as a thrown Failure until ReadQuonSave turns them into an error Result.
 */
#include "nrbf/save_record.hpp"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "nrbf/object_model.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"

namespace quon::nrbf {

// Gives null both when the list itself is null and when no entry matches; if several entries share
// the pair, the first wins. The pointer goes into the vector, so adding or removing entries can
// invalidate it.
const MapStats* QuonSave::GetSingleMapStats(std::int32_t cmp, std::int32_t map) const {
  if (!mapStats) return nullptr;
  for (const MapStats& s : *mapStats)
    if (s.campIndex == cmp && s.mapIndex == map) return &s;
  return nullptr;
}

MapStats* QuonSave::GetSingleMapStats(std::int32_t cmp, std::int32_t map) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is allowed because this object is not const here.
  return const_cast<MapStats*>(std::as_const(*this).GetSingleMapStats(cmp, map));
}

namespace {

// Goes into the list type names for system element types. Reading does not compare it, since
// ListElementName stops at the first comma.
constexpr const char* kSystemAssembly = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";

// How .NET lays out a List<T> of one element type: the declared type of `_items` and the element
// type of the array it holds.
struct ListShape {
  std::string elementName;
  std::string assembly;
  // For records this is a class type named after the element plus "[]", such as "MapStats[]";
  // integers and strings use the dedicated array types instead.
  TypeInfo itemsType;
  TypeInfo elementType;
  LayoutPtr layout;  // of the list record itself, a class of the system library

  ListShape(std::string element, std::string assemblyName, TypeInfo items, TypeInfo elements)
      : elementName(std::move(element)), assembly(std::move(assemblyName)), itemsType(std::move(items)),
        elementType(std::move(elements)) {
    // The layout is built in the body because TypeName() needs elementName and assembly to be set
    // already. The parameters have been moved from by now, so only the members may be used.
    const TypeInfo int32 = TypeInfo::Of(PrimitiveType::Int32);
    layout = MakeLayout(TypeName(), "", {{"_items", itemsType}, {"_size", int32}, {"_version", int32}});
  }

  // For integers this gives "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]";
  // ListElementName undoes it and yields "System.Int32".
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
  // The prefix ends in "[[" and the suffix is "]]", so the two cannot overlap in a name that
  // passes both tests, and the length computed below cannot wrap around.
  if (!typeName.starts_with(kListPrefix) || !typeName.ends_with(kListSuffix)) return {};
  std::string_view inner = typeName.substr(kListPrefix.size(), typeName.size() - kListPrefix.size() - kListSuffix.size());
  // With no comma, find gives npos and the whole inner text is taken as the name. Whatever follows
  // the first comma, the assembly and its version, is dropped.
  std::string_view name = inner.substr(0, inner.find(','));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// ---------------------------------------------------------------------------------- writing

TypeInfo Int32Type() { return TypeInfo::Of(PrimitiveType::Int32); }
TypeInfo BoolType() { return TypeInfo::Of(PrimitiveType::Boolean); }
TypeInfo BoolArrayType() { return TypeInfo::ArrayOf(PrimitiveType::Boolean); }
TypeInfo RecordType(const char* name) { return TypeInfo::Class(name, kSaveLibrary); }
TypeInfo ListType(const ListShape& shape) { return TypeInfo::SystemClass(shape.TypeName()); }

// Each record kind has one layout, shared by all its instances.
struct Layouts {
  // The list shapes must be declared before quonSave: members are initialised in declaration
  // order, and its initialiser reads their type names.
  ListShape mapStatsList = ListShape::OfRecords("MapStats");
  ListShape deviceList = ListShape::OfRecords("QuonDeviceSave");
  ListShape mapKeyList = ListShape::OfRecords("MapKey");
  ListShape intList = ListShape::OfInt32();
  ListShape stringList = ListShape::OfStrings();

  // The order of these members is a contract with SaveBuilder::Build, which supplies values by
  // position. A member added, moved or removed here needs the same change there.
  LayoutPtr quonSave = MakeLayout("QuonSave", kSaveLibrary,
      {{"mapStats", ListType(mapStatsList)}, {"devicesAvailable", ListType(deviceList)},
       {"devicesToLoad", ListType(deviceList)}, {"mapKeys", ListType(mapKeyList)},
       {"mtlTotal", Int32Type()}, {"btrTotal", Int32Type()}, {"chpTotal", Int32Type()},
       {"tutorialSteps", BoolArrayType()}, {"IsTutorialPassed", BoolType()}, {"LastCampaign", Int32Type()},
       {"currentCampaign", Int32Type()}, {"campaignsUnlocked", BoolArrayType()}, {"campaignsOpen", BoolArrayType()},
       {"tutorialPassed", BoolType()}, {"tutorialCrafted", BoolType()}, {"ScenarioNote", Int32Type()},
       {"NotesCoverage", ListType(stringList)}, {"TovinNotesID", ListType(intList)},
       {"DeviceHelpID", ListType(intList)}, {"DroidHelpID", ListType(intList)},
       {"InboxTarget", RecordType("Inbox+target")}});
  LayoutPtr mapStats = MakeLayout("MapStats", kSaveLibrary,
      {{"campIndex", Int32Type()}, {"mapIndex", Int32Type()}, {"completionStat", Int32Type()},
       {"alarmsStat", Int32Type()}, {"attempts", Int32Type()}, {"IsBlocked", BoolType()}, {"isMain", BoolType()}});
  LayoutPtr mapKey = MakeLayout("MapKey", kSaveLibrary,
      {{"isCampaignKey", BoolType()}, {"campaign", Int32Type()}, {"map", Int32Type()}});
  LayoutPtr device = MakeLayout("QuonDeviceSave", kSaveLibrary,
      {{"QuonIdentifier", RecordType("QuonDeviceIdentifier")}, {"schemesAvailable", BoolArrayType()},
       {"upgradesDone", Int32Type()}, {"seenByUser", BoolType()}});
  // Enumerations are value types of our library holding their number in `value__`.
  LayoutPtr inboxTarget = MakeLayout("Inbox+target", kSaveLibrary, {{"value__", Int32Type()}});
  LayoutPtr deviceIdentifier = MakeLayout("QuonDeviceIdentifier", kSaveLibrary, {{"value__", Int32Type()}});

  static const Layouts& Get() {
    // Built on the first call and then shared by every builder; the language guarantees a single
    // initialisation even when threads race to it.
    static const Layouts layouts;
    return layouts;
  }
};

// Turns a record into objects of the given graph. The texts of the record must stay alive and
// unchanged while the builder is in use, because strings_ keys on views into them.
class SaveBuilder {
 public:
  explicit SaveBuilder(Graph& graph) : graph_(graph) {}

  Object* Build(const QuonSave& s) {
    const Layouts& l = layouts_;
    // A braced list is evaluated left to right, so the lists, arrays and enumeration objects are
    // created in member order, and the QuonSave object itself comes after them.
    return Class(l.quonSave, {
        Records(l.mapStatsList, s.mapStats, [&](const MapStats& m) { return MapStatsObject(m); }),
        Records(l.deviceList, s.devicesAvailable, [&](const QuonDeviceSave& d) { return DeviceObject(d); }),
        Records(l.deviceList, s.devicesToLoad, [&](const QuonDeviceSave& d) { return DeviceObject(d); }),
        Records(l.mapKeyList, s.mapKeys, [&](const MapKey& k) { return MapKeyObject(k); }),
        Primitive::Int32(s.mtlTotal),
        Primitive::Int32(s.btrTotal),
        Primitive::Int32(s.chpTotal),
        Bools(s.tutorialSteps),
        Primitive::Boolean(s.IsTutorialPassed),
        Primitive::Int32(s.LastCampaign),
        Primitive::Int32(s.currentCampaign),
        Bools(s.campaignsUnlocked),
        Bools(s.campaignsOpen),
        Primitive::Boolean(s.tutorialPassed),
        Primitive::Boolean(s.tutorialCrafted),
        Primitive::Int32(s.ScenarioNote),
        Texts(s.NotesCoverage),
        Ints(s.TovinNotesID),
        Ints(s.DeviceHelpID),
        Ints(s.DroidHelpID),
        Enum(l.inboxTarget, s.InboxTarget),
    });
  }

 private:
  // Values are matched to members by position alone, so callers must pass one value per member of
  // the layout, in its declared order.
  Object* Class(const LayoutPtr& layout, std::initializer_list<Value> values, bool valueType = false) {
    Object* o = graph_.NewClass(layout, valueType);
    std::copy(values.begin(), values.end(), std::get<ClassObject>(o->data).values.begin());
    return o;
  }
  Value Bools(const std::optional<std::vector<bool>>& v) {
    // A missing vector becomes a null member, while an empty one becomes an array of length zero;
    // Bools in SaveReader keeps the two apart in the same way.
    if (!v) return std::monostate{};
    Object* a = graph_.NewArray(TypeInfo::Of(PrimitiveType::Boolean), v->size());
    std::span<Value> items = std::get<ArrayObject>(a->data).items;
    for (std::size_t i = 0; i < v->size(); ++i) items[i] = Primitive::Boolean((*v)[i]);
    return a;
  }
  // An enumeration is an object of its own with one integer member, marked as a value type, rather
  // than a bare number in the parent.
  Value Enum(const LayoutPtr& layout, std::int32_t v) { return Class(layout, {Primitive::Int32(v)}, true); }

  // A List<T> record: the system library's class with `_items`, `_size` and `_version`, its items
  // made by `item(i)`.
  template <class F>
  Value ListOf(const ListShape& shape, std::optional<std::size_t> count, F item) {
    if (!count) return std::monostate{};
    // The array is exactly as long as the list, so the written `_items` has no spare slots after
    // `_size`.
    Object* array = graph_.NewArray(shape.elementType, *count);
    // The span is held while item(i) may add more objects to the graph, so it relies on the
    // array's storage staying in place as the graph grows.
    std::span<Value> items = std::get<ArrayObject>(array->data).items;
    for (std::size_t i = 0; i < *count; ++i) items[i] = item(i);
    auto size = static_cast<std::int32_t>(*count);
    // A list of three entries gets `_size` 3 and `_version` 3. SaveReader looks at `_size` and
    // `_items` and ignores `_version`.
    return Class(shape.layout, {array, Primitive::Int32(size), Primitive::Int32(size)});
  }
  template <class T>
  static std::optional<std::size_t> CountOf(const std::optional<std::vector<T>>& v) {
    // Keeps null apart from empty: no vector gives no count and thus a null member, an empty
    // vector gives a count of 0 and thus a list object with no entries.
    return v ? std::optional<std::size_t>(v->size()) : std::nullopt;
  }

  template <class T, class F>
  Value Records(const ListShape& shape, const std::optional<std::vector<T>>& v, F make) {
    return ListOf(shape, CountOf(v), [&](std::size_t i) -> Value { return make((*v)[i]); });
  }
  Value Ints(const std::optional<std::vector<std::int32_t>>& v) {
    return ListOf(layouts_.intList, CountOf(v), [&](std::size_t i) -> Value { return Primitive::Int32((*v)[i]); });
  }
  // Strings are immutable, so equal texts can share one record.
  Value Texts(const std::optional<std::vector<std::string>>& v) {
    return ListOf(layouts_.stringList, CountOf(v), [&](std::size_t i) -> Value {
      // A text seen for the first time inserts a null pointer, which the next line fills through
      // this reference. For "a", "b", "a" two string objects are made, and entries 0 and 2 point
      // to the same one.
      Object*& shared = strings_[(*v)[i]];
      if (!shared) shared = graph_.NewString((*v)[i]);
      return shared;
    });
  }

  Object* MapStatsObject(const MapStats& m) {
    return Class(layouts_.mapStats, {Primitive::Int32(m.campIndex), Primitive::Int32(m.mapIndex),
                                     Primitive::Int32(m.completionStat), Primitive::Int32(m.alarmsStat),
                                     Primitive::Int32(m.attempts), Primitive::Boolean(m.IsBlocked),
                                     Primitive::Boolean(m.isMain)});
  }
  Object* MapKeyObject(const MapKey& k) {
    return Class(layouts_.mapKey, {Primitive::Boolean(k.isCampaignKey), Primitive::Int32(k.campaign), Primitive::Int32(k.map)});
  }
  Object* DeviceObject(const QuonDeviceSave& d) {
    return Class(layouts_.device, {Enum(layouts_.deviceIdentifier, d.QuonIdentifier), Bools(d.schemesAvailable),
                                   Primitive::Int32(d.upgradesDone), Primitive::Boolean(d.seenByUser)});
  }

  Graph& graph_;
  const Layouts& layouts_ = Layouts::Get();
  // Keys are views into the strings of the record being written, not copies.
  std::unordered_map<std::string_view, Object*> strings_;
};

// ---------------------------------------------------------------------------------- reading

struct Failure {
  Error error;
};

// Ends the mapping from any depth, so the reading methods can return plain values. It is kept out
// of line and marked cold so that building messages stays off the normal path.
[[noreturn, gnu::cold, gnu::noinline]] void Fail(std::size_t at, std::string message) {
  throw Failure{Error{at, std::move(message)}};
}

// A class instance being mapped. Its path ("QuonSave.devicesAvailable[2]") is only spelled out
// for an error message: a member `name` of `parent`, or entry `index` of that member.
struct Node {
  const ClassObject& object;
  // Where errors about this record or its members are reported; for an instance it is the offset
  // of its own object.
  std::size_t offset;
  // Points to a node in a calling function's frame, so a node must not outlive the call that made
  // it.
  const Node* parent = nullptr;
  std::string_view name = "QuonSave";
  std::size_t index = kNoIndex;
  // Members are read in declared order. `next` is where to look first; `inOrder` says every member
  // so far was there; `trusted`, that an earlier instance of this very layout was read that way,
  // so names need no checking.
  mutable std::size_t next = 0;
  // Mutable, like `next`, because the reading methods take the node as const yet must record their
  // progress in it.
  mutable bool inOrder = true;
  bool trusted = false;

  // Marks a node that is a plain member rather than a list entry; Path() then leaves out the
  // brackets.
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  std::string Path() const {
    // Recursion reaches the root first, so the path reads from the outside in, for example
    // "QuonSave.mapStats[2]".
    std::string p = parent ? parent->Path() + "." + std::string(name) : std::string(name);
    return index == kNoIndex ? p : p + "[" + std::to_string(index) + "]";
  }
};

// "<path of member `member` of n> <problem><detail>": the message for a member that is not what it
// should be.
[[noreturn, gnu::cold, gnu::noinline]] void FailMember(const Node& n, std::string_view member, std::string_view problem,
                                                       std::string_view detail = {}) {
  // Gives messages such as "QuonSave.devicesAvailable[2].upgradesDone is not a 32-bit integer",
  // located at the record that holds the member.
  Fail(n.offset, n.Path() + "." + std::string(member) + " " + std::string(problem) + std::string(detail));
}

// "<path of entry `index` of member `member` of n> <problem>".
[[noreturn, gnu::cold, gnu::noinline]] void FailEntry(const Node& n, std::string_view member, std::size_t index,
                                                      std::size_t at, std::string_view problem) {
  // The temporary node exists to spell the path; n.object merely fills its reference, since the
  // entry may have no class object of its own.
  Fail(at, Node{n.object, at, &n, member, index}.Path() + " " + std::string(problem));
}

// A kind of class record, known by its type name. `trusted` is the last layout whose instance had
// every member this kind reads in declared order: later instances of it are read by position.
struct RecordKind {
  std::string_view typeName;
  // Compared by address, so it means something only while the graph that owns the layout is alive.
  // One layout is remembered per kind, and a later one read in order replaces it.
  const ClassLayout* trusted = nullptr;
};

// Maps one graph to one record. The budget and the remembered layouts carry over from member to
// member, so an instance should serve a single Read.
class SaveReader {
 public:
  // `budget`: the bytes the record may take once every shared value is copied where it is used.
  explicit SaveReader(std::size_t budget) : budget_(budget) {}

  QuonSave Read(const Object& root) {
    const ClassObject* c = root.AsClass();
    if (!c || c->typeName() != "QuonSave") Fail(root.offset, "the root object is not a QuonSave record");
    // The root node is never marked `trusted`, so its members are found by name; following the
    // declared order below merely lets each search hit at once.
    Node n{*c, root.offset};
    QuonSave s;
    s.mapStats = List<MapStats>(n, "mapStats", mapStats_, &SaveReader::ReadMapStats);
    s.devicesAvailable = List<QuonDeviceSave>(n, "devicesAvailable", device_, &SaveReader::ReadDevice);
    // Shares device_ with devicesAvailable, so a layout learned from that list already speeds up
    // this one.
    s.devicesToLoad = List<QuonDeviceSave>(n, "devicesToLoad", device_, &SaveReader::ReadDevice);
    s.mapKeys = List<MapKey>(n, "mapKeys", mapKey_, &SaveReader::ReadMapKey);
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
    // Records written before the help lists existed have neither member; they start empty.
    if (Has(n, "DeviceHelpID")) s.DeviceHelpID = Ints(n, "DeviceHelpID");
    // Each help list is tested by itself, so a record may hold one without the other.
    if (Has(n, "DroidHelpID")) s.DroidHelpID = Ints(n, "DroidHelpID");
    s.InboxTarget = Enum(n, "InboxTarget", inboxTarget_);
    return s;
  }

 private:
  // Reads the object, member `name` (entry `index`) of `parent`, as a record of that kind with
  // `read`.
  template <class F>
  static auto ReadRecord(const Object& o, RecordKind& kind, const Node& parent, std::string_view name, std::size_t index,
                         F read) {
    const ClassObject* c = o.AsClass();
    // A reference must bind to something even when the object is not a class, so the parent's
    // object stands in. The check below then fails before any member is read from it.
    Node n{c ? *c : parent.object, o.offset, &parent, name, index};
    // The same layout implies the same type name, which is why the name comparison can be skipped
    // for such instances.
    n.trusted = c && c->layout == kind.trusted;
    if (!n.trusted && (!c || c->typeName() != kind.typeName))
      Fail(o.offset, n.Path() + " is not a " + std::string(kind.typeName) + " record");
    auto value = read(n);
    // Set only after `read` has returned, when every member was found exactly where expected.
    // `read` must ask for the same members in the same order for every instance of a layout, or
    // reading by position would pick up the wrong values.
    if (!n.trusted && n.inOrder) kind.trusted = c->layout;
    return value;
  }

  // Does not advance `next`, so a test for a member leaves the following read unaffected.
  static bool Has(const Node& n, std::string_view name) {
    return n.object.layout->IndexOf(name, n.next) < n.object.values.size();
  }

  static const Value& Get(const Node& n, std::string_view name) {
    // The name is not looked at here; position decides. Callers still check the type of the value
    // they get.
    if (n.trusted) [[likely]]
      return n.object.values[n.next++];
    return Find(n, name);
  }
  [[gnu::noinline]] static const Value& Find(const Node& n, std::string_view name) {
    std::size_t i = n.object.layout->IndexOf(name, n.next);
    if (i >= n.object.values.size()) Fail(n.offset, n.Path() + " has no member " + std::string(name));
    // For a MapKey declared as isCampaignKey, campaign, map the reads hit 0, 1 and 2 and inOrder
    // stays true. If campaign were declared first, isCampaignKey would be found at 1 while `next`
    // is 0, and inOrder would stay false for the rest of that instance.
    n.inOrder = n.inOrder && i == n.next;
    n.next = i + 1;
    return n.object.values[i];
  }

  static const Primitive& PrimitiveOf(const Node& n, std::string_view name, PrimitiveType type, const char* what) {
    const Primitive* p = std::get_if<Primitive>(&Get(n, name));
    // There is no conversion between primitive types: a 16-bit integer where a 32-bit one is
    // expected is an error.
    if (!p || p->type != type) [[unlikely]] FailMember(n, name, "is not ", what);
    return *p;
  }
  static std::int32_t Int(const Node& n, std::string_view name) {
    return PrimitiveOf(n, name, PrimitiveType::Int32, "a 32-bit integer").AsInt32();
  }
  static bool Bool(const Node& n, std::string_view name) {
    return PrimitiveOf(n, name, PrimitiveType::Boolean, "a boolean").AsBoolean();
  }

  // The object a member holds, or null for a null member.
  static const Object* ObjectOf(const Node& n, std::string_view name) {
    const Value& v = Get(n, name);
    if (const auto* o = std::get_if<Object*>(&v)) [[likely]]
      return *o;
    // What remains is either null, which callers handle themselves, or a primitive, which is
    // refused.
    if (!std::holds_alternative<std::monostate>(v)) FailMember(n, name, "is a primitive value, not an object");
    return nullptr;
  }

  // The message holds a shared value once, the record once per use: a short message could name
  // one long text a thousand times, so every copy is paid for.
  void Spend(std::size_t bytes, std::size_t at) {
    // Compared before subtracting because the budget is unsigned and would wrap. A text of 1,000
    // bytes used 1,000 times costs 1,000,000 bytes here, though the message holds it once.
    if (bytes > budget_) Fail(at, "the saved game expands beyond the limit of " + std::to_string(limit_) + " bytes");
    budget_ -= bytes;
  }

  std::optional<std::vector<bool>> Bools(const Node& n, std::string_view name) {
    const Object* o = ObjectOf(n, name);
    if (!o) return std::nullopt;
    const ArrayObject* a = o->AsArray();
    if (!a || a->elementType->binaryType != BinaryType::Primitive || a->elementType->primitive != PrimitiveType::Boolean)
      FailMember(n, name, "is not a boolean array");
    // Paid before the vector is allocated. The vector packs its elements into bits, so 80 booleans
    // cost 10 bytes plus the vector object.
    Spend(sizeof(std::vector<bool>) + a->items.size() / 8, o->offset);
    std::vector<bool> out(a->items.size());
    for (std::size_t i = 0; i < a->items.size(); ++i) {
      const Primitive* p = std::get_if<Primitive>(&a->items[i]);
      if (!p || p->type != PrimitiveType::Boolean) [[unlikely]] FailMember(n, name, "holds a non-boolean");
      out[i] = p->AsBoolean();
    }
    return out;
  }

  std::int32_t Enum(const Node& n, std::string_view name, RecordKind& kind) {
    const Object* o = ObjectOf(n, name);
    // Unlike lists and arrays, an enumeration has no null form in the record, so null is an error
    // here.
    if (!o) FailMember(n, name, "is null");
    return ReadRecord(*o, kind, n, name, Node::kNoIndex, [](const Node& e) { return Int(e, "value__"); });
  }

  // The first `_size` entries of a List<T> whose T is `elementName`, each given to `read` with
  // its position; null entries are refused.
  template <class T, class F>
  std::optional<std::vector<T>> ListOf(const Node& n, std::string_view name, std::string_view elementName, F read) {
    const Object* o = ObjectOf(n, name);
    if (!o) return std::nullopt;
    const ClassObject* list = o->AsClass();
    if (!list || ListElementName(list->typeName()) != elementName)
      FailMember(n, name, "is not a list of ", elementName);
    // This node is not `trusted`, so the list's members are found by name and `_size` can be read
    // before `_items` whatever order they were declared in.
    Node ln{*list, o->offset, &n, name};
    std::int32_t size = Int(ln, "_size");
    const Object* itemsObject = ObjectOf(ln, "_items");
    const ArrayObject* items = itemsObject ? itemsObject->AsArray() : nullptr;
    if (!items) FailMember(ln, "_items", "is not an array");
    // The sign is tested first, since a negative size would turn into a huge unsigned number. A
    // .NET list may have spare capacity: with `_size` 3 and 4 items, the last item is ignored,
    // whatever it holds.
    if (size < 0 || static_cast<std::size_t>(size) > items->items.size())
      FailMember(ln, "_size", std::to_string(size) + " does not fit its " + std::to_string(items->items.size()) + " items");
    // Charges for the vector and its elements before reserving them; what the elements own beyond
    // that, such as text or nested arrays, is charged as each one is read.
    Spend(sizeof(std::vector<T>) + static_cast<std::size_t>(size) * sizeof(T), o->offset);
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
      const Value& v = items->items[i];
      if (std::holds_alternative<std::monostate>(v)) [[unlikely]] FailEntry(n, name, i, itemsObject->offset, "is null");
      out.push_back(read(v, i, itemsObject->offset));
    }
    return out;
  }

  // A list of class records of one kind, each mapped by `readRecord`.
  template <class T>
  std::optional<std::vector<T>> List(const Node& n, std::string_view name, RecordKind& kind,
                                     T (SaveReader::*readRecord)(const Node&)) {
    // The kind's type name serves twice: as the element type expected of the list and, in
    // ReadRecord, as the type of each entry.
    return ListOf<T>(n, name, kind.typeName, [&](const Value& v, std::size_t i, std::size_t at) {
      Object* const* o = std::get_if<Object*>(&v);
      if (!o) FailEntry(n, name, i, at, "is not a " + std::string(kind.typeName) + " record");
      return ReadRecord(**o, kind, n, name, i, [&](const Node& record) { return (this->*readRecord)(record); });
    });
  }

  std::optional<std::vector<std::int32_t>> Ints(const Node& n, std::string_view name) {
    return ListOf<std::int32_t>(n, name, "System.Int32", [&](const Value& v, std::size_t i, std::size_t at) {
      const Primitive* p = std::get_if<Primitive>(&v);
      if (!p || p->type != PrimitiveType::Int32) [[unlikely]] FailEntry(n, name, i, at, "is not a 32-bit integer");
      return p->AsInt32();
    });
  }

  std::optional<std::vector<std::string>> Strings(const Node& n, std::string_view name) {
    return ListOf<std::string>(n, name, "System.String", [&](const Value& v, std::size_t i, std::size_t at) {
      Object* const* o = std::get_if<Object*>(&v);
      const std::string_view* s = o ? (*o)->AsString() : nullptr;
      if (!s) [[unlikely]] FailEntry(n, name, i, at, "is not a string");
      // Charges the characters for every entry, even when several entries refer to the same string
      // object.
      Spend(s->size(), (*o)->offset);
      return std::string(*s);
    });
  }

  MapStats ReadMapStats(const Node& n) {
    // Braces guarantee evaluation from left to right, which reading by position depends on; with
    // parentheses the order of these calls would be unspecified. The values must also follow the
    // field order of MapStats.
    return MapStats{Int(n, "campIndex"), Int(n, "mapIndex"), Int(n, "completionStat"), Int(n, "alarmsStat"),
                    Int(n, "attempts"), Bool(n, "IsBlocked"), Bool(n, "isMain")};
  }
  MapKey ReadMapKey(const Node& n) { return MapKey{Bool(n, "isCampaignKey"), Int(n, "campaign"), Int(n, "map")}; }
  QuonDeviceSave ReadDevice(const Node& n) {
    // The arguments run in the order the device layout declares its members, which lets later
    // devices be read by position.
    return QuonDeviceSave{Enum(n, "QuonIdentifier", deviceIdentifier_), Bools(n, "schemesAvailable"),
                          Int(n, "upgradesDone"), Bool(n, "seenByUser")};
  }

  std::size_t budget_;
  // Remembers the starting budget for the error message. It must be declared after budget_,
  // because members are initialised in declaration order.
  const std::size_t limit_ = budget_;
  RecordKind mapStats_{"MapStats"};
  RecordKind mapKey_{"MapKey"};
  RecordKind device_{"QuonDeviceSave"};
  // Enumerations are value types holding their number in `value__`.
  RecordKind deviceIdentifier_{"QuonDeviceIdentifier"};
  RecordKind inboxTarget_{"Inbox+target"};
};

}  // namespace

// The graph owns the objects, so they outlast the temporary builder and are still there when the
// message is written.
std::vector<std::uint8_t> WriteQuonSave(const QuonSave& save) {
  Graph graph;
  graph.root = SaveBuilder(graph).Build(save);
  return WriteMessage(graph);
}

// Parse errors are passed on unchanged; mapping errors arrive as Failure, and both carry a byte
// offset.
Result<QuonSave> ReadQuonSave(std::span<const std::uint8_t> bytes) {
  const ReadLimits limits;
  Result<std::unique_ptr<Graph>> message = ReadMessage(bytes, limits);
  if (!message) return message.error();
  try {
    // The same limit is used twice: ReadMessage applies it to the model, and here it starts a
    // separate budget for the copied record. The graph in `message` must live until Read returns,
    // because the reader works on references into it.
    return SaveReader(limits.maxModelBytes).Read(*message.value()->root);
  } catch (const Failure& f) {
    return f.error;
  }
}

}  // namespace quon::nrbf
