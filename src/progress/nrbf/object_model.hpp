#pragma once

// A small generic model of one MS-NRBF message: class instances with ordered, typed members,
// strings, arrays, nulls and shared objects. The reader produces it and the writer consumes it;
// nothing in it is ever turned into a program type because a file names one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// One primitive value. Fixed-size types keep their little-endian bits; Char keeps its UTF-16
// code unit; Decimal keeps the invariant-culture text the format carries.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::uint64_t bits = 0;
  std::string decimal;

  static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
  static Primitive Int32(std::int32_t v) {
    return {PrimitiveType::Int32, static_cast<std::uint32_t>(v), {}};
  }
  static Primitive Of(PrimitiveType type, std::uint64_t bits) { return {type, bits, {}}; }

  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  bool operator==(const Primitive&) const = default;
};

struct Object;
using ObjectPtr = std::shared_ptr<Object>;

// A member value or array element: null, a primitive, or an object (shared when several
// places hold the same pointer; the writer then writes it once and references it).
using Value = std::variant<std::monostate, Primitive, ObjectPtr>;

struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

struct ClassObject {
  std::string typeName;
  std::string library;       // empty: the system library (mscorlib)
  std::vector<Member> members;
  bool valueType = false;    // struct or enum: written inline where it is used, never referenced

  const Member* Find(std::string_view name) const {
    for (const Member& m : members)
      if (m.name == name) return &m;
    return nullptr;
  }
};

// A single-dimensional, zero-based array.
struct ArrayObject {
  TypeInfo elementType;
  std::vector<Value> items;
};

struct Object {
  std::variant<ClassObject, ArrayObject, std::string> data;
  std::size_t offset = 0;  // where its record began in the message it was read from

  const ClassObject* AsClass() const { return std::get_if<ClassObject>(&data); }
  const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&data); }
  const std::string* AsString() const { return std::get_if<std::string>(&data); }
};

inline ObjectPtr MakeObject(ClassObject c) { return std::make_shared<Object>(Object{std::move(c), 0}); }
inline ObjectPtr MakeObject(ArrayObject a) { return std::make_shared<Object>(Object{std::move(a), 0}); }
inline ObjectPtr MakeString(std::string s) { return std::make_shared<Object>(Object{std::move(s), 0}); }

}  // namespace quon::nrbf
