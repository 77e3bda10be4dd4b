/*
 * Serializes one object graph into the bytes of a single message. The root takes the first id and
 * starts a queue; each object taken from it is written as a class or array record, and the values
 * it holds are either written in place or given an id and queued behind it. Objects and libraries
 * draw ids from one counter, and the table of ids by object index decides whether an object still
 * has to be written or only referenced. Libraries and layouts are remembered so that later records
 * can cite them. A model that contradicts itself ends the run with an exception.
 */
#include "nrbf/writer.hpp"

#include <array>
#include <cstddef>
#include <deque>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "nrbf/wire.hpp"

namespace quon::nrbf {
namespace {

using wire::Record;

// Deeper inline nesting than this can only come from a value type that contains itself.
constexpr int kMaxInlineDepth = 256;

// Good for one message: Run moves the buffer out, and neither the ids nor the remembered layouts
// are reset.
class MessageWriter {
 public:
  explicit MessageWriter(const Graph& graph) : graph_(graph), ids_(graph.size(), 0) {}

  std::vector<std::uint8_t> Run() {
    const Object* root = graph_.root;
    if (!root || !root->AsClass()) throw std::invalid_argument("message root must be a class object");
    Check(root);
    // A guess to save reallocations, not a limit: ten objects reserve 896 bytes.
    out_.reserve(std::size_t{64} * graph_.size() + 256);
    Put(Record::SerializedStreamHeader);
    I32(1);   // root id
    I32(-1);  // header id
    I32(wire::kMajorVersion);
    I32(wire::kMinorVersion);
    // The header has already named 1 as the root id, so nothing may draw from the counter before
    // this line.
    ids_[root->index] = NextId();
    pending_.push_back(root);
    // Writing a record can append to the queue, so objects come out in the order they were first
    // referenced. Cycles end because an object that has an id is not queued again.
    while (!pending_.empty()) {
      const Object* next = pending_.front();
      pending_.pop_front();
      WriteRecord(*next, ids_[next->index]);
    }
    Put(Record::MessageEnd);
    return std::move(out_);
  }

 private:
  std::int32_t NextId() { return nextId_++; }

  // ids_ is indexed by the object's own index, so an object of another graph would read past the
  // table or pass for a different object. Comparing the address catches the case where the index
  // happens to be in range.
  void Check(const Object* o) const {
    if (o->index >= graph_.size() || &graph_.at(o->index) != o)
      throw std::invalid_argument("object of another graph");
  }

  void Put(Record r) { out_.push_back(static_cast<std::uint8_t>(r)); }
  void U8(std::uint8_t v) { out_.push_back(v); }
  // Lowest byte first: 0x0102 in four bytes becomes 02 01 00 00.
  void Le(std::uint64_t v, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }

  void Text(std::string_view s) {
    if (s.size() > 0x7fffffffu) throw std::invalid_argument("string longer than the format allows");
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    // The length in bytes, not characters, goes seven bits at a time from the low end, with the
    // high bit set while more follow: 300 gives AC 02. The test stands at the end so that an empty
    // string still writes its single zero.
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Encodes one UTF-16 unit by itself, so each half of a surrogate pair becomes three bytes of its
  // own. For example, 0x20AC gives E2 82 AC.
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

  // Writes the value without its type, which must already stand in the stream, either in the
  // layout or array header or as a code just before the value.
  void Raw(const Primitive& p) {
    switch (p.type) {
      case PrimitiveType::Char: Utf8Char(p.bits); return;
      case PrimitiveType::Decimal: Text(DecimalText(p)); return;
      case PrimitiveType::Boolean: U8(p.bits ? 1 : 0); return;
      default: Le(p.bits, wire::FixedSize(p.type)); return;
    }
  }

  // Emits a whole record on a library's first use, so it has to be called before the record that
  // cites the library is begun; called later, it would land in the middle of that record.
  void Library(const std::string& name) {
    if (name.empty() || libraries_.count(name)) return;
    std::int32_t id = NextId();
    libraries_[name] = id;
    Put(Record::BinaryLibrary);
    I32(id);
    Text(name);
  }

  // Completes a type code with what it needs to be understood. A class type cites its library by
  // id, so Library must have run for that name first: at() throws on an unknown one.
  void TypeExtra(const TypeInfo& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); return;
      case BinaryType::SystemClass: Text(t.className); return;
      case BinaryType::Class: Text(t.className); I32(libraries_.at(t.library)); return;
      default: return;
    }
  }

  void WriteClass(const ClassObject& c, std::int32_t id) {
    const ClassLayout* layout = c.layout;
    if (!layout || layout->typeName.empty()) throw std::invalid_argument("class object without a type name");
    const std::size_t count = layout->memberNames.size();
    if (layout->memberTypes.size() != count || c.values.size() != count)
      throw std::invalid_argument(layout->typeName + ": member names, types and values differ in number");
    if (std::int32_t known = KnownLayout(layout)) {
      Put(Record::ClassWithId);
      I32(id);
      I32(known);
    } else {
      Library(layout->library);
      for (const TypeInfo& t : layout->memberTypes)
        if (t.binaryType == BinaryType::Class) Library(t.library);
      // Registered before the member values are written, so an inline value of the same layout
      // further down can already cite this id. The id is negative when an inline value type is the
      // first to use the layout.
      layouts_.emplace(layout, id);
      layoutsByName_[layout->typeName].emplace_back(layout, id);
      Put(layout->library.empty() ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
      I32(id);
      Text(layout->typeName);
      I32(static_cast<std::int32_t>(count));
      for (const std::string& name : layout->memberNames) Text(name);
      for (const TypeInfo& t : layout->memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
      // A second pass, because the format wants the type codes of all members together and only
      // then the extra data, in the same member order.
      for (const TypeInfo& t : layout->memberTypes) TypeExtra(t);
      if (!layout->library.empty()) I32(libraries_.at(layout->library));
    }
    for (std::size_t i = 0; i < count; ++i) MemberValue(*layout, i, c.values[i]);
  }

  // Id of the record that first wrote this layout (the same object, or an equal one among the
  // first few of its name: enough for hand-made models, and cheap for any), or 0.
  std::int32_t KnownLayout(const ClassLayout* layout) {
    if (auto same = layouts_.find(layout); same != layouts_.end()) return same->second;
    auto named = layoutsByName_.find(layout->typeName);
    if (named == layoutsByName_.end()) return 0;
    // Past the eighth layout of one name, an equal copy is no longer recognised by content and is
    // written out in full again, which costs bytes but stays correct.
    constexpr std::size_t kCompared = 8;
    const auto& candidates = named->second;
    for (std::size_t i = 0; i < candidates.size() && i < kCompared; ++i) {
      const auto& [written, id] = candidates[i];
      if (*written == *layout) {
        // Remembers this pointer too, so the next object with it skips the comparison.
        layouts_.emplace(layout, id);
        return id;
      }
    }
    return 0;
  }

  void MemberValue(const ClassLayout& layout, std::size_t i, const Value& value) {
    const TypeInfo& type = layout.memberTypes[i];
    auto bad = [&](const char* why) {
      throw std::invalid_argument(layout.typeName + "." + layout.memberNames[i] + ": " + why);
    };
    if (const Primitive* p = std::get_if<Primitive>(&value)) {
      // The layout already states the type of a primitive member, so the value goes out bare and
      // must match exactly. A member declared as Object says nothing about its content, so there
      // the type code precedes the value.
      if (type.binaryType == BinaryType::Primitive) {
        if (p->type != type.primitive) bad("primitive value of another type than declared");
        Raw(*p);
      } else if (type.binaryType == BinaryType::Object) {
        Put(Record::MemberPrimitiveTyped);
        U8(static_cast<std::uint8_t>(p->type));
        Raw(*p);
      } else {
        bad("primitive value in a member of reference type");
      }
      return;
    }
    Object* const* o = std::get_if<Object*>(&value);
    // Tested before the null case, since a bare primitive has no way to be null.
    if (type.binaryType == BinaryType::Primitive) bad("primitive member without a primitive value");
    if (!o || !*o) {
      Put(Record::ObjectNull);
      return;
    }
    if (!Fits(type, **o)) bad("object that does not fit the declared type");
    ObjectValue(*o);
  }

  // An object where a member or array element holds it: inline, or referenced and queued.
  void ObjectValue(const Object* o) {
    Check(o);
    // The id may belong to an object still waiting in the queue; the reference then points forward
    // to a record that comes later.
    if (std::int32_t known = ids_[o->index]) {
      Put(Record::MemberReference);
      I32(known);
      return;
    }
    if (const std::string_view* s = o->AsString()) {
      std::int32_t id = NextId();
      // Strings are shared by object, not by text: two string objects with equal text are written
      // twice.
      ids_[o->index] = id;
      Put(Record::BinaryObjectString);
      I32(id);
      Text(*s);
      return;
    }
    const ClassObject* c = o->AsClass();
    // A value type gets no entry in ids_, so each holder writes its own full copy. With no id to
    // stop a cycle, the depth count does it instead.
    if (c && c->valueType) {
      if (++inlineDepth_ > kMaxInlineDepth) throw std::invalid_argument("value type contains itself");
      // Negated, but still drawn from the common counter: if 7 is next, the value becomes -7 and
      // no other record gets 7.
      WriteClass(*c, -NextId());
      --inlineDepth_;
      return;
    }
    std::int32_t id = NextId();
    // Set before the object is written, so a second holder met in the meantime references it
    // instead of queueing it twice.
    ids_[o->index] = id;
    pending_.push_back(o);
    Put(Record::MemberReference);
    I32(id);
  }

  // Strings and inline values are dealt with in ObjectValue and do not reach the queue, so
  // whatever is not a class here is taken as an array.
  void WriteRecord(const Object& o, std::int32_t id) {
    if (const ClassObject* c = o.AsClass()) return WriteClass(*c, id);
    WriteArray(*o.AsArray(), id);
  }

  void WriteArray(const ArrayObject& a, std::int32_t id) {
    const TypeInfo& t = *a.elementType;
    const auto length = static_cast<std::int32_t>(a.items.size());
    // Packed values with no record around each, so a null element cannot be expressed and is
    // refused along with a wrong type.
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
    // These two element types have short records of their own; the remaining ones need the general
    // array record, which spells out shape, rank and element type.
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

  // Nulls are only counted until a real element or the end forces them out: three nulls, an object
  // and a null give one ObjectNullMultiple256 holding 3, the object, then ObjectNull. A run of 255
  // is the longest whose count fits the one-byte form.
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
      Object* const* o = std::get_if<Object*>(&v);
      if (std::holds_alternative<std::monostate>(v) || (o && !*o)) {
        ++nulls;
        continue;
      }
      // The pending run stands before this element, so it must be written first or positions would
      // shift.
      flushNulls();
      if (const Primitive* p = std::get_if<Primitive>(&v)) {
        if (a.elementType->binaryType != BinaryType::Object)
          throw std::invalid_argument("primitive element in an array of references");
        Put(Record::MemberPrimitiveTyped);
        U8(static_cast<std::uint8_t>(p->type));
        Raw(*p);
        continue;
      }
      if (!Fits(*a.elementType, **o)) throw std::invalid_argument("array element that does not fit the element type");
      ObjectValue(*o);
    }
    // Without this, nulls at the end would be missing and the array would fall short of its
    // declared length.
    flushNulls();
  }

  const Graph& graph_;
  std::vector<std::uint8_t> out_;
  // The writer's own bookkeeping lives in one arena, released at once when the message is done.
  std::array<std::byte, 8 << 10> firstBlock_;
  // Declared after its block and before the containers using it, so that they are destroyed first.
  // Once the block is full, the arena takes further memory from the default resource.
  std::pmr::monotonic_buffer_resource arena_{firstBlock_.data(), firstBlock_.size()};
  // Starts at 1 because 0 in ids_ means that no id was given.
  std::int32_t nextId_ = 1;
  int inlineDepth_ = 0;
  std::vector<std::int32_t> ids_;  // by object index; 0 while the object has no record yet
  std::pmr::unordered_map<std::string, std::int32_t> libraries_{&arena_};
  std::pmr::unordered_map<const ClassLayout*, std::int32_t> layouts_{&arena_};  // written layouts: id of their record
  std::pmr::unordered_map<std::string, std::vector<std::pair<const ClassLayout*, std::int32_t>>> layoutsByName_{&arena_};
  std::pmr::deque<const Object*> pending_{&arena_};
};

}  // namespace

std::vector<std::uint8_t> WriteMessage(const Graph& graph) { return MessageWriter(graph).Run(); }

}  // namespace quon::nrbf
