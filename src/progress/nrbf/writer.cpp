#include "progress/nrbf/writer.hpp"

#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "progress/nrbf/wire.hpp"

namespace quon::nrbf {
namespace {

using wire::Record;

// Deeper inline nesting than this can only come from a value type that contains itself.
constexpr int kMaxInlineDepth = 256;

class MessageWriter {
 public:
  std::vector<std::uint8_t> Run(const ObjectPtr& root) {
    if (!root || !root->AsClass()) throw std::invalid_argument("message root must be a class object");
    Put(Record::SerializedStreamHeader);
    I32(1);   // root id
    I32(-1);  // header id
    I32(wire::kMajorVersion);
    I32(wire::kMinorVersion);
    ids_[root.get()] = NextId();
    pending_.push_back(root.get());
    while (!pending_.empty()) {
      const Object* next = pending_.front();
      pending_.pop_front();
      WriteRecord(*next, ids_.at(next));
    }
    Put(Record::MessageEnd);
    return std::move(out_);
  }

 private:
  std::int32_t NextId() { return nextId_++; }

  void Put(Record r) { out_.push_back(static_cast<std::uint8_t>(r)); }
  void U8(std::uint8_t v) { out_.push_back(v); }
  // Lowest byte first, whatever the machine's own order: I32(258) gives 02 01 00 00 and I32(-1)
  // gives ff four times.
  void Le(std::uint64_t v, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }

  void Text(const std::string& s) {
    if (s.size() > 0x7fffffffu) throw std::invalid_argument("string longer than the format allows");
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Encodes one UTF-16 code unit in one to three bytes: 0xe9 becomes c3 a9 and 0x20ac becomes e2
  // 82 ac.
  void Utf8Char(std::uint64_t unit) {
    if (unit > 0xffff) throw std::invalid_argument("Char value is not a UTF-16 code unit");
    if (unit < 0x80) {
      U8(static_cast<std::uint8_t>(unit));
    } else if (unit < 0x800) {
      U8(static_cast<std::uint8_t>(0xc0 | (unit >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (unit & 0x3f)));
    } else {
      U8(static_cast<std::uint8_t>(0xe0 | (unit >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3f)));
      U8(static_cast<std::uint8_t>(0x80 | (unit & 0x3f)));
    }
  }

  void Raw(const Primitive& p) {
    switch (p.type) {
      case PrimitiveType::Char: Utf8Char(p.bits); return;
      case PrimitiveType::Decimal: Text(p.decimal); return;
      case PrimitiveType::Boolean: U8(p.bits ? 1 : 0); return;
      default: Le(p.bits, wire::FixedSize(p.type)); return;
    }
  }

  // Writes a library record at first mention and does nothing on later calls. It must run before
  // the record that names the library is begun, since it would otherwise land in the middle of
  // that record's fields.
  void Library(const std::string& name) {
    if (name.empty() || libraries_.count(name)) return;
    std::int32_t id = NextId();
    libraries_[name] = id;
    Put(Record::BinaryLibrary);
    I32(id);
    Text(name);
  }

  void TypeExtra(const TypeInfo& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); return;
      case BinaryType::SystemClass: Text(t.className); return;
      // Relies on Library having been called for this name; at() throws if it was not.
      case BinaryType::Class: Text(t.className); I32(libraries_.at(t.library)); return;
      default: return;
    }
  }

  static std::string LayoutKey(const ClassObject& c) {
    std::string key = c.typeName + '\0' + c.library;
    for (const Member& m : c.members) {
      key += '\0' + m.name + '\0' + static_cast<char>(m.type.binaryType) +
             static_cast<char>(m.type.primitive) + m.type.className + '\0' + m.type.library;
    }
    return key;
  }

  void WriteClass(const ClassObject& c, std::int32_t id) {
    if (c.typeName.empty()) throw std::invalid_argument("class object without a type name");
    Library(c.library);
    for (const Member& m : c.members)
      if (m.type.binaryType == BinaryType::Class) Library(m.type.library);
    std::string key = LayoutKey(c);
    if (auto known = layouts_.find(key); known != layouts_.end()) {
      Put(Record::ClassWithId);
      I32(id);
      I32(known->second);
    } else {
      layouts_.emplace(std::move(key), id);
      Put(c.library.empty() ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
      I32(id);
      Text(c.typeName);
      I32(static_cast<std::int32_t>(c.members.size()));
      for (const Member& m : c.members) Text(m.name);
      for (const Member& m : c.members) U8(static_cast<std::uint8_t>(m.type.binaryType));
      for (const Member& m : c.members) TypeExtra(m.type);
      if (!c.library.empty()) I32(libraries_.at(c.library));
    }
    for (const Member& m : c.members) MemberValue(c, m);
  }

  static bool Fits(const TypeInfo& t, const Object& o) {
    const ArrayObject* a = o.AsArray();
    switch (t.binaryType) {
      case BinaryType::Primitive: return false;
      case BinaryType::String: return o.AsString() != nullptr;
      case BinaryType::Object: return true;
      case BinaryType::SystemClass:
      case BinaryType::Class: return o.AsString() == nullptr;
      case BinaryType::ObjectArray: return a && a->elementType.binaryType == BinaryType::Object;
      case BinaryType::StringArray: return a && a->elementType.binaryType == BinaryType::String;
      case BinaryType::PrimitiveArray:
        return a && a->elementType.binaryType == BinaryType::Primitive && a->elementType.primitive == t.primitive;
    }
    return false;
  }

  void MemberValue(const ClassObject& owner, const Member& m) {
    auto bad = [&](const char* why) {
      throw std::invalid_argument(owner.typeName + "." + m.name + ": " + why);
    };
    if (const Primitive* p = std::get_if<Primitive>(&m.value)) {
      if (m.type.binaryType == BinaryType::Primitive) {
        if (p->type != m.type.primitive) bad("primitive value of another type than declared");
        Raw(*p);
      } else if (m.type.binaryType == BinaryType::Object) {
        Put(Record::MemberPrimitiveTyped);
        U8(static_cast<std::uint8_t>(p->type));
        Raw(*p);
      } else {
        bad("primitive value in a member of reference type");
      }
      return;
    }
    const ObjectPtr* o = std::get_if<ObjectPtr>(&m.value);
    if (m.type.binaryType == BinaryType::Primitive) bad("primitive member without a primitive value");
    if (!o || !*o) {
      Put(Record::ObjectNull);
      return;
    }
    if (!Fits(m.type, **o)) bad("object that does not fit the declared type");
    ObjectValue(*o);
  }

  // An object where a member or array element holds it: inline, or referenced and queued.
  void ObjectValue(const ObjectPtr& o) {
    if (auto known = ids_.find(o.get()); known != ids_.end()) {
      Put(Record::MemberReference);
      I32(known->second);
      return;
    }
    if (const std::string* s = o->AsString()) {
      std::int32_t id = NextId();
      ids_[o.get()] = id;
      Put(Record::BinaryObjectString);
      I32(id);
      Text(*s);
      return;
    }
    const ClassObject* c = o->AsClass();
    if (c && c->valueType) {
      if (++inlineDepth_ > kMaxInlineDepth) throw std::invalid_argument("value type contains itself");
      WriteClass(*c, -NextId());
      --inlineDepth_;
      return;
    }
    std::int32_t id = NextId();
    ids_[o.get()] = id;
    pending_.push_back(o.get());
    Put(Record::MemberReference);
    I32(id);
  }

  void WriteRecord(const Object& o, std::int32_t id) {
    if (const ClassObject* c = o.AsClass()) return WriteClass(*c, id);
    // Strings are written inline and never queued, so whatever is not a class here is an array.
    WriteArray(*o.AsArray(), id);
  }

  void WriteArray(const ArrayObject& a, std::int32_t id) {
    const TypeInfo& t = a.elementType;
    const auto length = static_cast<std::int32_t>(a.items.size());
    if (t.binaryType == BinaryType::Primitive) {
      Put(Record::ArraySinglePrimitive);
      I32(id);
      I32(length);
      U8(static_cast<std::uint8_t>(t.primitive));
      for (const Value& v : a.items) {
        const Primitive* p = std::get_if<Primitive>(&v);
        if (!p || p->type != t.primitive) throw std::invalid_argument("primitive array element of another type");
        Raw(*p);
      }
      return;
    }
    if (t.binaryType == BinaryType::String || t.binaryType == BinaryType::Object) {
      Put(t.binaryType == BinaryType::String ? Record::ArraySingleString : Record::ArraySingleObject);
      I32(id);
      I32(length);
    } else {
      if (t.binaryType == BinaryType::Class) Library(t.library);
      Put(Record::BinaryArray);
      I32(id);
      U8(static_cast<std::uint8_t>(wire::ArrayShape::Single));
      I32(1);  // rank
      I32(length);
      U8(static_cast<std::uint8_t>(t.binaryType));
      TypeExtra(t);
    }
    Elements(a);
  }

  void Elements(const ArrayObject& a) {
    std::size_t nulls = 0;
    auto flushNulls = [&] {
      if (nulls == 1) {
        Put(Record::ObjectNull);
      } else if (nulls > 1 && nulls < 256) {
        Put(Record::ObjectNullMultiple256);
        U8(static_cast<std::uint8_t>(nulls));
      } else if (nulls >= 256) {
        Put(Record::ObjectNullMultiple);
        I32(static_cast<std::int32_t>(nulls));
      }
      nulls = 0;
    };
    for (const Value& v : a.items) {
      const ObjectPtr* o = std::get_if<ObjectPtr>(&v);
      if (std::holds_alternative<std::monostate>(v) || (o && !*o)) {
        ++nulls;
        continue;
      }
      flushNulls();
      if (const Primitive* p = std::get_if<Primitive>(&v)) {
        if (a.elementType.binaryType != BinaryType::Object)
          throw std::invalid_argument("primitive element in an array of references");
        Put(Record::MemberPrimitiveTyped);
        U8(static_cast<std::uint8_t>(p->type));
        Raw(*p);
        continue;
      }
      if (!Fits(a.elementType, **o)) throw std::invalid_argument("array element that does not fit the element type");
      ObjectValue(*o);
    }
    flushNulls();
  }

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  int inlineDepth_ = 0;
  std::unordered_map<const Object*, std::int32_t> ids_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::unordered_map<std::string, std::int32_t> layouts_;
  std::deque<const Object*> pending_;
};

}  // namespace

std::vector<std::uint8_t> WriteMessage(const ObjectPtr& root) { return MessageWriter().Run(root); }

}  // namespace quon::nrbf
