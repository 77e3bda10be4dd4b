#pragma once

// A small generic model of one MS-NRBF message: class instances with ordered, typed members,
// strings, arrays, nulls and shared objects, all owned by one Graph. The reader produces it and
// the writer consumes it; nothing in it is ever turned into a program type because a file
// names one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace quon::nrbf {

enum class PrimitiveType : std::uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
  SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4,
  ObjectArray = 5, StringArray = 6, PrimitiveArray = 7,
};

// Declared type of a class member or of an array's elements.
struct TypeInfo {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string className;                           // SystemClass and Class only
  std::string library;                             // Class only

  static TypeInfo Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeInfo ArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static TypeInfo String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
  static TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
  static TypeInfo AnyObject() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
  static TypeInfo SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
  }
  static TypeInfo Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
  }
  bool operator==(const TypeInfo&) const = default;
};

// One primitive value in 16 bytes. Fixed-size types keep their little-endian bits; Char keeps
// its UTF-16 code unit; Decimal keeps .NET's own form: a 96-bit integer (`high` and `bits`), a
// scale of 0 to 28 decimal places and a sign (DecimalOf, DecimalText).
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::uint8_t decimalScale = 0;
  bool decimalNegative = false;
  std::uint32_t high = 0;
  std::uint64_t bits = 0;

  static Primitive Boolean(bool v) { return Of(PrimitiveType::Boolean, v ? 1u : 0u); }
  static Primitive Int32(std::int32_t v) { return Of(PrimitiveType::Int32, static_cast<std::uint32_t>(v)); }
  static Primitive Of(PrimitiveType type, std::uint64_t bits) {
    Primitive p;
    p.type = type;
    p.bits = bits;
    return p;
  }

  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  bool operator==(const Primitive&) const = default;
};

// A Decimal from the invariant-culture text the format carries ("-12.50"): an optional minus,
// digits, optionally a point and more digits; at most 28 after the point and 2^96 - 1 in all.
// Empty when the text is not one.
std::optional<Primitive> DecimalOf(std::string_view text);
// The text of a Decimal, keeping its scale ("1.50" stays "1.50").
std::string DecimalText(const Primitive& decimal);

struct Object;

// A member value or array element: null, a primitive, or an object of the same graph (shared
// when several places hold it; the writer then writes it once and references it).
using Value = std::variant<std::monostate, Primitive, Object*>;

// Type name, library and typed member list of a class, shared by every instance of that
// layout: the writer writes it once and refers to it with ClassWithId afterwards.
struct ClassLayout {
  std::string typeName;
  std::string library;  // empty: the system library (mscorlib)
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;

  // Position of the member, or memberNames.size() when there is none of that name; `hint` is
  // where it usually is.
  std::size_t IndexOf(std::string_view name, std::size_t hint = 0) const {
    if (hint < memberNames.size() && memberNames[hint] == name) return hint;
    std::size_t i = 0;
    while (i < memberNames.size() && memberNames[i] != name) ++i;
    return i;
  }
  bool operator==(const ClassLayout&) const = default;
};
using LayoutPtr = std::shared_ptr<const ClassLayout>;

LayoutPtr MakeLayout(std::string typeName, std::string library, std::vector<std::pair<std::string, TypeInfo>> members);

struct ClassObject {
  const ClassLayout* layout = nullptr;  // kept alive by the graph
  std::span<Value> values;              // one per member, in layout order
  bool valueType = false;               // struct or enum: written inline where used, never referenced

  const std::string& typeName() const { return layout->typeName; }
  const Value* Find(std::string_view name, std::size_t hint = 0) const {
    std::size_t i = layout->IndexOf(name, hint);
    return i < values.size() ? &values[i] : nullptr;
  }
};

// A single-dimensional, zero-based array.
struct ArrayObject {
  const TypeInfo* elementType = nullptr;  // kept by the graph
  std::span<Value> items;
};

struct Object {
  std::variant<ClassObject, ArrayObject, std::string_view> data;  // string text lives in the graph
  std::size_t offset = 0;  // where its record began in the message it was read from
  std::size_t index = 0;   // position in its graph

  const ClassObject* AsClass() const { return std::get_if<ClassObject>(&data); }
  const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&data); }
  const std::string_view* AsString() const { return std::get_if<std::string_view>(&data); }
};

// Whether an object may stand where `declared` is the member or element type: a string for
// String, an array of the right elements for the array types, any non-string for a class type
// (a derived class or, for "T[]", an array), anything for Object.
bool Fits(const TypeInfo& declared, const Object& value);

// One member of a class being put together by hand (Graph::NewClass).
struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

// The objects of one message. It owns them and their values, texts and layouts, and frees them
// all at once, so shared objects and even cycles cost nothing to own. Objects keep their address.
class Graph {
 public:
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  Object* root = nullptr;

  // An instance of `layout` with every value null.
  Object* NewClass(const LayoutPtr& layout, bool valueType = false);
  // An instance with a layout of its own.
  Object* NewClass(std::string typeName, std::string library, std::vector<Member> members, bool valueType = false);
  // An array of `length` nulls, or of the given items.
  Object* NewArray(TypeInfo elementType, std::size_t length);
  Object* NewArray(TypeInfo elementType, std::span<const Value> items);
  Object* NewString(std::string_view text);

  std::size_t size() const { return size_; }
  Object& at(std::size_t index) { return objects_[index]; }
  const Object& at(std::size_t index) const { return objects_[index]; }

 private:
  Object* Add(Object object);
  std::span<Value> Values(std::size_t count);
  std::string_view Keep(std::string_view text);
  const TypeInfo* ElementType(TypeInfo type);

  std::pmr::monotonic_buffer_resource memory_{std::size_t{16} << 10};
  std::pmr::deque<Object> objects_{&memory_};
  std::size_t size_ = 0;  // of objects_, kept apart as a deque counts its size the long way
  std::pmr::vector<LayoutPtr> layouts_{&memory_};  // every layout an object here uses
  std::deque<TypeInfo> elementTypes_;  // every array element type of a kind with names, once
  std::pmr::unordered_set<const ClassLayout*> kept_{&memory_};
  std::array<const ClassLayout*, 2> recentLayouts_{};  // instances of two layouts often alternate
};

}  // namespace quon::nrbf
