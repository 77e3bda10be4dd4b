/*
 * Turns the bytes of an MS-NRBF message into a Graph, or into an error with the offset it
 * concerns. MessageReader first reads the records in order, creating objects and filling their
 * slots as it goes; Resolve then fills the slots that hold references, and CheckGraph walks what
 * the root reaches. That order is needed because a reference may name an object defined later, so
 * cycles and true depth show only once all slots are filled. Cursor does the byte access,
 * ObjectIds finds objects by id, and limits are checked along the way. Any problem is thrown by
 * Fail and becomes the returned error in ReadMessage.
 */
#include "nrbf/reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "nrbf/wire.hpp"

namespace quon::nrbf {
namespace {

using wire::Record;

// Carries an error out through any depth of nested reads; ReadMessage catches it, so it does not
// reach callers.
struct Failure {
  Error error;
};

// Texts go through this overload and numbers through the next, where a byte is spelled out: code 5
// appears as "5", not as a control character.
void Append(std::string& message, std::string_view text) { message += text; }
template <class Number>
  requires std::is_arithmetic_v<Number>
void Append(std::string& message, Number n) {
  message += std::to_string(n);
}

// Fails at `offset` with a message made of `parts` (texts and numbers), put together only here so
// that the paths that can fail stay lean.
template <class... Parts>
[[noreturn, gnu::cold, gnu::noinline]] void Fail(std::size_t offset, const Parts&... parts) {
  std::string message;
  (Append(message, parts), ...);
  throw Failure{Error{offset, std::move(message)}};
}

// Bounds-checked little-endian reading of the message bytes.
class Cursor {
 public:
  Cursor(std::span<const std::uint8_t> bytes, std::size_t maxString) : bytes_(bytes), maxString_(maxString) {}

  std::size_t pos() const { return pos_; }
  std::size_t left() const { return bytes_.size() - pos_; }

  // Comparing with the bytes left, rather than adding to the position, cannot overflow. The
  // position moves only past bytes checked here, so left() cannot wrap either.
  void Need(std::size_t n, const char* what) const {
    if (n > left()) [[unlikely]] Short(n, what);
  }
  // Kept out of line so that Need costs its callers one comparison.
  [[noreturn, gnu::cold, gnu::noinline]] void Short(std::size_t n, const char* what) const {
    Fail(pos_, "message ends inside ", what, " (", n, " bytes needed, ", left(), " left)");
  }
  std::uint8_t U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  // The bytes are copied, not read through a cast pointer, since a value may start at any
  // alignment.
  template <class T>
  T Fixed(const char* what) {
    Need(sizeof(T), what);
    T v;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    } else {
      std::make_unsigned_t<T> u = 0;
      // Byte i counts 8 * i bits up: 2C 01 00 00 gives 0x2C + 0x100 = 300 on any machine.
      for (std::size_t i = 0; i < sizeof(T); ++i) u |= std::make_unsigned_t<T>(bytes_[pos_ + i]) << (8 * i);
      v = static_cast<T>(u);
    }
    pos_ += sizeof(T);
    return v;
  }
  // The result is zero-extended, so an SByte of -1 is kept as 0xFF. Any size other than 1, 2 or 4
  // is read as eight bytes.
  std::uint64_t Le(std::size_t n, const char* what) {
    switch (n) {
      case 1: return U8(what);
      case 2: return Fixed<std::uint16_t>(what);
      case 4: return Fixed<std::uint32_t>(what);
      default: return Fixed<std::uint64_t>(what);
    }
  }
  std::int32_t I32(const char* what) { return Fixed<std::int32_t>(what); }

  // A count or length: non-negative and at most `limit`.
  std::size_t Count(const char* what, std::size_t limit) {
    // Taken before the read, so that errors point at the number itself and not behind it.
    std::size_t at = pos_;
    std::int32_t n = I32(what);
    // The sign is checked before the cast, which would turn a negative number into a huge count.
    if (n < 0) Fail(at, "negative ", what, " ", n);
    if (static_cast<std::size_t>(n) > limit) {
      Fail(at, what, " ", n, " exceeds the limit of ", limit);
    }
    return static_cast<std::size_t>(n);
  }

  // LengthPrefixedString: a 7-bit encoded length (at most 5 bytes) and UTF-8 bytes, as a view
  // of the message.
  std::string_view Text(const char* what) {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    // Each byte gives seven bits, lowest first, and its top bit says that another follows: AC 02
    // is 0x2C + (2 << 7) = 300.
    for (int i = 0;; ++i) {
      std::uint8_t b = U8(what);
      // The fifth byte may add just bits 28 to 30. This keeps the length below 2^31 and, as 0x80
      // is refused too, ends the loop here at the latest.
      if (i == 4 && b > 0x07) Fail(at, "bad length prefix of ", what);
      length |= std::uint32_t{b & 0x7fu} << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (length > maxString_) {
      Fail(at, what, " of ", length, " bytes exceeds the limit of ", maxString_);
    }
    Need(length, what);
    // The view is good only while the message bytes are; whoever keeps the text must copy it.
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (!ValidUtf8(s)) Fail(pos_, what, " is not valid UTF-8");
    pos_ += length;
    return s;
  }

  // One UTF-16 code unit written as UTF-8.
  std::uint64_t Char() {
    std::size_t at = pos_;
    std::uint8_t b0 = U8("a Char value");
    if (b0 < 0x80) return b0;
    // One or two bytes may follow the lead byte. Four-byte sequences are refused because their
    // characters need two UTF-16 units. A lone surrogate passes here, being one unit, although
    // Text refuses it.
    std::size_t extra = (b0 & 0xe0) == 0xc0 ? 1 : (b0 & 0xf0) == 0xe0 ? 2 : 0;
    if (!extra) Fail(at, "bad UTF-8 in a Char value");
    std::uint64_t unit = b0 & (extra == 1 ? 0x1f : 0x0f);
    for (std::size_t i = 0; i < extra; ++i) {
      std::uint8_t b = U8("a Char value");
      if ((b & 0xc0) != 0x80) Fail(at, "bad UTF-8 in a Char value");
      // C3 A9 gives 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
      unit = (unit << 6) | (b & 0x3f);
    }
    // A unit must use its shortest form: C1 81 would spell 0x41, which fits one byte.
    if (unit < (extra == 1 ? 0x80u : 0x800u)) Fail(at, "overlong UTF-8 in a Char value");
    return unit;
  }

 private:
  static bool ValidUtf8(std::string_view s) {
    // The smallest code point that needs 0, 1, 2 or 3 bytes after the lead; anything lower is an
    // overlong spelling.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    // Names and most texts are ASCII: pass eight bytes at a time while they are.
    while (i + 8 <= s.size()) {
      std::uint64_t eight;
      std::memcpy(&eight, s.data() + i, 8);
      // Any top bit set means a byte outside ASCII. The loop below then takes the rest of the text
      // byte by byte.
      if (eight & 0x8080808080808080u) break;
      i += 8;
    }
    while (i < s.size()) {
      auto b = static_cast<unsigned char>(s[i]);
      if (b < 0x80) {
        ++i;
        continue;
      }
      std::size_t extra = (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : 0;
      // All the following bytes must lie inside the text: a two-byte lead as the last byte has
      // extra 1 and one byte left, so it fails.
      if (!extra || extra >= s.size() - i) return false;
      // Keeps the payload bits of the lead byte: the mask is 0x1f, 0x0f or 0x07 for 1, 2 or 3
      // following bytes.
      std::uint32_t cp = b & (0x3fu >> extra);
      for (std::size_t k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xc0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3fu);
      }
      // Refuses overlong forms, values past the end of Unicode and surrogates, which UTF-8 may not
      // encode.
      if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
      i += extra + 1;
    }
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t maxString_;
  std::size_t pos_ = 0;
};

// A class layout as read, with the model bytes each of its instances takes.
struct KnownLayout {
  LayoutPtr layout;
  std::size_t instanceCost = 0;
  bool onlyPrimitives = false;  // its instances hold no objects
};

// Height of an object in the graph check: unknown yet, or on the path being walked.
constexpr std::size_t kUnseen = static_cast<std::size_t>(-1);
constexpr std::size_t kOnPath = static_cast<std::size_t>(-2);

// A MemberReference waiting for the object it names: slot `slot` of `holder`.
struct Fixup {
  // Stays valid until Resolve, since the graph does not move its objects.
  Object* holder;
  std::size_t slot;
  std::int32_t id;
  const TypeInfo* expected;  // held by the holder's layout or array
  std::size_t offset;
};

// Objects by id. Writers number records in order (a value type takes the next number negated)
// and every record takes at least 5 bytes, so ids stay below a fifth of the message size: those
// sit in two flat tables grown as they come; any other id goes to a map.
class ObjectIds {
 public:
  // `expected`: how many positive ids to make room for at once.
  ObjectIds(std::size_t denseLimit, std::size_t expected, std::pmr::memory_resource* memory)
      : limit_(denseLimit), positive_(std::min(expected, denseLimit), nullptr), sparse_(memory) {}

  // Null means that no object has this id, also when the id lies beyond what a table has grown to.
  Object* Find(std::int32_t id) const {
    if (const std::vector<Object*>* table = Table(id)) {
      const std::size_t i = Magnitude(id);
      return i < table->size() ? (*table)[i] : nullptr;
    }
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
  }

  // False when the id is taken.
  bool Add(std::int32_t id, Object* object) {
    std::vector<Object*>* table = Table(id);
    if (!table) return sparse_.emplace(id, object).second;
    const std::size_t i = Magnitude(id);
    // Grows to hold i, at least doubling so that ids in order stay cheap: from 16 slots, id 17
    // gives 32 and id 40 gives 41. The cap still leaves room for i, because Table returned a table
    // only for i below limit_.
    if (i >= table->size()) table->resize(std::min(limit_, std::max({i + 1, 2 * table->size(), std::size_t{16}})), nullptr);
    Object*& slot = (*table)[i];
    // A null slot marks a free id, so the objects added must not be null.
    if (slot) return false;
    slot = object;
    return true;
  }

 private:
  static std::size_t Magnitude(std::int32_t id) {
    // Widened before negation, as the lowest 32-bit integer has no positive counterpart in 32
    // bits.
    return id > 0 ? static_cast<std::size_t>(id) : static_cast<std::size_t>(-static_cast<std::int64_t>(id));
  }
  // Id 0 would fall in the negative table, but Define refuses it, so looking it up finds nothing.
  std::vector<Object*>* Table(std::int32_t id) { return Magnitude(id) < limit_ ? (id > 0 ? &positive_ : &negative_) : nullptr; }
  const std::vector<Object*>* Table(std::int32_t id) const { return const_cast<ObjectIds*>(this)->Table(id); }

  std::size_t limit_;
  std::vector<Object*> positive_, negative_;
  std::pmr::unordered_map<std::int32_t, Object*> sparse_;
};

std::string Describe(const TypeInfo& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive: return "primitive";
    case BinaryType::String: return "string";
    case BinaryType::Object: return "object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return "class " + t.className;
    case BinaryType::ObjectArray: return "object array";
    case BinaryType::StringArray: return "string array";
    case BinaryType::PrimitiveArray: return "primitive array";
  }
  return "?";
}

// Gives writable access to the values of a class or the items of an array; a string has none.
std::span<Value> Slots(Object& o) {
  if (auto* c = std::get_if<ClassObject>(&o.data)) return c->values;
  if (auto* a = std::get_if<ArrayObject>(&o.data)) return a->items;
  return {};
}

class MessageReader {
 public:
  // The sizes are guesses from the message length. For 3200 bytes, if maxObjects allows, ids below
  // 640 + 16 = 656 go to the flat tables, with 100 positive slots made at once.
  MessageReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes, limits.maxStringBytes), limits_(limits), graph_(std::make_unique<Graph>()),
        ids_(std::min<std::size_t>(bytes.size() / 5, limits.maxObjects) + 16, bytes.size() / 32, &arena_) {
    // Capped, so that a long message does not reserve in proportion before anything of it is read;
    // both vectors grow past this when needed.
    fixups_.reserve(std::min<std::size_t>(bytes.size() / 16, 4096));
    heights_.reserve(std::min<std::size_t>(bytes.size() / 16, 4096));
  }

  std::unique_ptr<Graph> Run() {
    Header();
    while (TopLevelRecord()) {
    }
    Resolve();
    // Looked up after all the records, since the header names the root before any object is
    // defined.
    Object* root = Find(rootId_);
    if (!root) Fail(rootAt_, "the root object ", rootId_, " is never defined");
    if (!root->AsClass()) Fail(root->offset, "the root object is not a class instance");
    CheckGraph(*root);
    graph_->root = root;
    // The graph moves out, so a reader serves for one message and one call of Run.
    return std::move(graph_);
  }

 private:
  void Header() {
    if (in_.left() == 0) Fail(0, "empty message");
    if (in_.U8("the header") != static_cast<std::uint8_t>(Record::SerializedStreamHeader))
      Fail(0, "not an MS-NRBF message: it does not start with a header record");
    // Remembered because a missing root can be reported only when the whole message has been read.
    rootAt_ = in_.pos();
    rootId_ = in_.I32("the header");
    // Read just to step past it; the value is not used.
    in_.I32("the header");
    std::size_t at = in_.pos();
    std::int32_t major = in_.I32("the header");
    std::int32_t minor = in_.I32("the header");
    if (major != wire::kMajorVersion || minor != wire::kMinorVersion) {
      Fail(at, "unsupported format version ", major, ".", minor);
    }
  }

  // Reads one record outside any object; false after MessageEnd.
  bool TopLevelRecord() {
    std::size_t at = in_.pos();
    auto type = static_cast<Record>(in_.U8("a record"));
    switch (type) {
      // The one way the loop in Run ends without a failure: a message that runs out of bytes
      // before this record fails in U8.
      case Record::MessageEnd: return false;
      case Record::BinaryLibrary: Library(); return true;
      case Record::ClassWithId:
      case Record::SystemClassWithMembersAndTypes:
      // Records at the top start at depth 1 and are not nested, so their objects are not marked as
      // value types.
      case Record::ClassWithMembersAndTypes: ReadClass(type, at, 1, false); return true;
      case Record::BinaryObjectString: ReadString(at); return true;
      case Record::BinaryArray:
      case Record::ArraySinglePrimitive:
      case Record::ArraySingleObject:
      case Record::ArraySingleString: ReadArray(type, at, 1); return true;
      default: UnexpectedRecord(type, at, "outside any object");
    }
  }

  // Picks the message for a record that the caller cannot use. The switch has no default, so a
  // byte that matches none of its cases falls to the last Fail.
  [[noreturn]] static void UnexpectedRecord(Record type, std::size_t at, const char* where) {
    auto code = static_cast<unsigned>(type);
    switch (type) {
      case Record::SystemClassWithMembers:
      case Record::ClassWithMembers:
        Fail(at, "class records without member types (record type ", code, ") are not supported");
      case Record::SerializedStreamHeader:
      case Record::MemberPrimitiveTyped:
      case Record::MemberReference:
      case Record::ObjectNull:
      case Record::ObjectNullMultiple256:
      case Record::ObjectNullMultiple:
      case Record::ClassWithId:
      case Record::SystemClassWithMembersAndTypes:
      case Record::ClassWithMembersAndTypes:
      case Record::BinaryObjectString:
      case Record::BinaryArray:
      case Record::ArraySinglePrimitive:
      case Record::ArraySingleObject:
      case Record::ArraySingleString:
      case Record::MessageEnd:
      case Record::BinaryLibrary:
        Fail(at, "record type ", code, " is not allowed ", where);
    }
    Fail(at, "unknown record type ", code);
  }

  void Library() {
    std::size_t at = in_.pos();
    std::int32_t id = in_.I32("a library record");
    std::string_view name = in_.Text("a library name");
    // The id must be new, and the name is copied because it is only a view of the message.
    if (!libraries_.emplace(id, std::string(name)).second) Fail(at, "library id ", id, " defined twice");
  }

  const std::string& LibraryName(std::size_t at, std::int32_t id) const {
    auto it = libraries_.find(id);
    // Unlike object references, library ids are not put off: the library record has to come before
    // the class that names it.
    if (it == libraries_.end()) Fail(at, "library ", id, " is used before it is defined");
    return it->second;
  }

  Object* Find(std::int32_t id) const { return ids_.Find(id); }

  // Records a new object under its id. A `leaf` holds no objects, so the graph check knows its
  // height (0) without looking inside.
  void Define(std::int32_t id, Object* object, std::size_t at, bool leaf) {
    // Call this once, straight after the graph makes the object and before any other is made.
    // heights_ is indexed by graph index, so a skipped or late call would shift every later entry.
    if (id == 0) Fail(at, "object id 0");
    // The new object is already counted, so exactly maxObjects are allowed.
    if (graph_->size() > limits_.maxObjects) Fail(at, "more than ", limits_.maxObjects, " objects");
    object->offset = at;
    if (!ids_.Add(id, object)) Fail(at, "object id ", id, " defined twice");
    heights_.push_back(leaf ? 0 : kUnseen);  // objects are defined in the order the graph numbers them
  }

  void CheckDepth(std::size_t depth, std::size_t at) const {
    // Bounds the recursion through ReadClass, ReadArray and ReadValue, and with it the stack.
    // Chains made by references are not seen here; CheckGraph measures those.
    if (depth > limits_.maxDepth) Fail(at, "records nested deeper than ", limits_.maxDepth);
  }

  // Every byte the model will hold is charged, so that short messages cannot expand into huge
  // models (a long run of nulls, say, or many small instances of one large layout).
  void Charge(std::size_t bytes, std::size_t at) {
    // Written as a subtraction so that it cannot wrap, as charged_ does not pass the limit. With a
    // limit of 100 and 90 charged, 10 more fit and 11 fail.
    if (bytes > limits_.maxModelBytes - charged_)
      Fail(at, "message expands beyond the limit of ", limits_.maxModelBytes, " bytes");
    charged_ += bytes;
  }

  TypeInfo ReadTypeExtra(BinaryType type) {
    TypeInfo t;
    ReadTypeExtra(type, t);
    return t;
  }
  // Fills `t`, a default TypeInfo, with the type information of kind `type` that follows.
  void ReadTypeExtra(BinaryType type, TypeInfo& t) {
    t.binaryType = type;
    std::size_t at = in_.pos();
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        std::uint8_t code = in_.U8("member type information");
        if (!wire::IsPrimitiveType(code)) Fail(at, "bad primitive type ", code);
        t.primitive = static_cast<PrimitiveType>(code);
        break;
      }
      case BinaryType::SystemClass: t.className = in_.Text("a class name"); break;
      case BinaryType::Class:
        t.className = in_.Text("a class name");
        // Moved on to the library id, so that an unknown library is reported where it is named.
        at = in_.pos();
        t.library = LibraryName(at, in_.I32("a library id"));
        break;
      default: break;
    }
  }

  BinaryType ReadBinaryType() {
    std::size_t at = in_.pos();
    std::uint8_t code = in_.U8("member type information");
    // One upper bound is enough because the kinds run from 0 to 7 without a gap; primitive codes
    // have gaps and need IsPrimitiveType.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail(at, "bad member type ", code);
    return static_cast<BinaryType>(code);
  }

  // A name that appears more than once, if any. Classes have a handful of members, so comparing
  // each pair (by length first) beats sorting, up to a point.
  std::optional<std::string_view> Repeated(const std::vector<std::string>& names) {
    // At 32 names there are at most 32 * 31 / 2 = 496 pairs to compare.
    constexpr std::size_t kPairwise = 32;
    if (names.size() <= kPairwise) {
      for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
          if (names[i].size() == names[j].size() && names[i] == names[j]) return names[i];
      return std::nullopt;
    }
    // Views are sorted in place of the names, whose order must stay that of the members. Equal
    // names then stand side by side.
    std::vector<std::string_view>& sorted = scratchNames_;
    sorted.assign(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    if (auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end()) return *twice;
    return std::nullopt;
  }

  const KnownLayout& ReadLayout(Record type, std::int32_t id, std::size_t at) {
    auto layout = std::make_shared<ClassLayout>();
    layout->typeName = in_.Text("a class name");
    // Every member takes at least one byte, so the bytes left also bound the count, and the
    // reserve below stays in proportion to the message.
    std::size_t count = in_.Count("member count", std::min(limits_.maxMembers, in_.left()));
    layout->memberNames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) layout->memberNames.emplace_back(in_.Text("a member name"));
    if (std::optional<std::string_view> twice = Repeated(layout->memberNames))
      Fail(at, "member ", *twice, " appears twice in ", layout->typeName);
    // The format lists the kinds of all members first and their extra type information after that,
    // so the kinds must be held until the second pass.
    std::vector<BinaryType>& kinds = scratchKinds_;
    kinds.resize(count);
    for (BinaryType& k : kinds) k = ReadBinaryType();
    layout->memberTypes.reserve(count);
    for (BinaryType k : kinds) ReadTypeExtra(k, layout->memberTypes.emplace_back());
    if (type == Record::ClassWithMembersAndTypes) {
      std::size_t libAt = in_.pos();
      layout->library = LibraryName(libAt, in_.I32("a library id"));
    }
    // Charged apart from the instances, because all instances of this layout share it.
    std::size_t layoutCost = sizeof(ClassLayout) + layout->typeName.size() + layout->library.size();
    for (std::size_t i = 0; i < count; ++i) {
      layoutCost += sizeof(std::string) + sizeof(TypeInfo) + layout->memberNames[i].size() +
                    layout->memberTypes[i].className.size() + layout->memberTypes[i].library.size();
    }
    Charge(layoutCost, at);
    const bool onlyPrimitives = std::all_of(layout->memberTypes.begin(), layout->memberTypes.end(),
                                            [](const TypeInfo& t) { return t.binaryType == BinaryType::Primitive; });
    auto [it, added] =
        layouts_.emplace(id, KnownLayout{std::move(layout), sizeof(Object) + count * sizeof(Value), onlyPrimitives});
    // The layout is filed under the id of the object that brings it, which ReadClass defines
    // afterwards.
    if (!added) Fail(at, "object id ", id, " defined twice");
    return it->second;
  }

  Object* ReadClass(Record type, std::size_t at, std::size_t depth, bool nested) {
    CheckDepth(depth, at);
    std::int32_t id = in_.I32("a class record");
    const KnownLayout* known = nullptr;
    // The metadata id must name an object whose own record carried the layout. An object made from
    // a ClassWithId record adds no layout, so it cannot serve as the source for another.
    if (type == Record::ClassWithId) {
      std::size_t metaAt = in_.pos();
      std::int32_t metadataId = in_.I32("a class record");
      auto it = layouts_.find(metadataId);
      if (it == layouts_.end())
        Fail(metaAt, "class record refers to the layout of object ", metadataId, ", which is not defined before it");
      known = &it->second;
    } else {
      known = &ReadLayout(type, id, at);
    }
    // Charged before the graph allocates, so an instance over the limit is not built.
    Charge(known->instanceCost, at);
    Object* object = graph_->NewClass(known->layout, nested);
    // Defined before its members are read: objects nested in them take later graph indices, and
    // heights_ must grow in that same order.
    Define(id, object, at, known->onlyPrimitives);
    const ClassLayout& layout = *known->layout;
    std::span<Value> values = std::get<ClassObject>(object->data).values;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const TypeInfo& t = layout.memberTypes[i];
      // Members declared primitive come as bare bytes with no record type in front; all others
      // come as records.
      if (t.binaryType == BinaryType::Primitive) {
        values[i] = ReadPrimitive(t.primitive);
      } else {
        ReadValue(object, i, t, depth, 1);
      }
    }
    return object;
  }

  Object* ReadString(std::size_t at) {
    std::int32_t id = in_.I32("a string record");
    std::string_view text = in_.Text("a string");
    Charge(sizeof(Object) + text.size(), at);
    Object* s = graph_->NewString(text);
    Define(id, s, at, true);
    return s;
  }

  // Int32 and Boolean make up nearly every primitive of a save, so they are read here and the
  // others out of line.
  Primitive ReadPrimitive(PrimitiveType type) {
    // The declared type decides how many bytes are taken, as nothing in the data repeats it.
    if (type == PrimitiveType::Int32) return Primitive::Int32(in_.I32("an Int32 value"));
    if (type != PrimitiveType::Boolean) [[unlikely]]
      return ReadOtherPrimitive(type);
    const std::size_t at = in_.pos();
    const std::uint8_t b = in_.U8("a Boolean value");
    if (b > 1) [[unlikely]] Fail(at, "Boolean value ", b, " is neither 0 nor 1");
    return Primitive::Boolean(b != 0);
  }

  [[gnu::noinline]] Primitive ReadOtherPrimitive(PrimitiveType type) {
    std::size_t at = in_.pos();
    switch (type) {
      case PrimitiveType::Char: return Primitive::Of(type, in_.Char());
      // A Decimal travels as text, so its length prefix and UTF-8 are checked before its digits.
      case PrimitiveType::Decimal: {
        std::optional<Primitive> d = DecimalOf(in_.Text("a Decimal value"));
        if (!d) Fail(at, "bad Decimal value");
        return *d;
      }
      // Floating-point and date values are kept as raw bits and not interpreted: a Double of 1.0
      // stays 0x3FF0000000000000.
      default: return Primitive::Of(type, in_.Le(wire::FixedSize(type), "a primitive value"));
    }
  }

  // Reads the record(s) for slot `slot` of `holder`, a member or array element of declared type
  // `expected`; `room` is how many slots are left for a run of nulls. Returns the slots filled.
  std::size_t ReadValue(Object* holder, std::size_t slot, const TypeInfo& expected, std::size_t depth, std::size_t room) {
    const bool inArray = holder->AsArray() != nullptr;
    for (;;) {
      std::size_t at = in_.pos();
      auto type = static_cast<Record>(in_.U8("a member value"));
      switch (type) {
        // A library record may stand before the value it serves. It fills no slot, so the loop
        // goes on to the next record.
        case Record::BinaryLibrary: Library(); continue;
        // Nothing to store: the graph makes slots null.
        case Record::ObjectNull: return 1;
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple: {
          if (!inArray) UnexpectedRecord(type, at, "as a member value");
          std::size_t n = type == Record::ObjectNullMultiple256 ? in_.U8("a null run") : in_.Count("null count", room);
          // A run must fill at least one slot and stay inside the array. With 5 elements and slot
          // 2 next, room is 3: a run of 3 ends the array and 4 fails.
          if (n == 0 || n > room) Fail(at, "run of ", n, " nulls does not fit the array");
          return n;
        }
        case Record::MemberReference: {
          std::int32_t id = in_.I32("a reference");
          // The target may not exist yet, so the slot stays null until Resolve; the record's
          // offset is kept for errors found then.
          fixups_.push_back(Fixup{holder, slot, id, &expected, at});
          return 1;
        }
        case Record::MemberPrimitiveTyped: {
          // Such a value names its own type, which makes sense only where the declaration leaves
          // it open as Object.
          if (expected.binaryType != BinaryType::Object)
            Fail(at, "a primitive value where ", Describe(expected), " is declared");
          std::size_t codeAt = in_.pos();
          std::uint8_t code = in_.U8("a primitive value");
          if (!wire::IsPrimitiveType(code)) Fail(codeAt, "bad primitive type ", code);
          Slots(*holder)[slot] = ReadPrimitive(static_cast<PrimitiveType>(code));
          return 1;
        }
        case Record::BinaryObjectString: Place(*holder, slot, expected, *ReadString(at), at); return 1;
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
          // A class record inside another object is marked as a value type, which is what the
          // `true` stands for.
          Place(*holder, slot, expected, *ReadClass(type, at, depth + 1, true), at);
          return 1;
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString: Place(*holder, slot, expected, *ReadArray(type, at, depth + 1), at); return 1;
        default: UnexpectedRecord(type, at, inArray ? "as an array element" : "as a member value");
      }
    }
  }

  static void Place(Object& holder, std::size_t slot, const TypeInfo& expected, Object& value, std::size_t at) {
    // Inline values and resolved references both pass through here, so the same type rule holds
    // for both.
    if (!Fits(expected, value)) Fail(at, "this value does not fit the declared type (", Describe(expected), ")");
    Slots(holder)[slot] = &value;
  }

  // Checks a declared array length against the limits and, for primitive elements, against the
  // bytes left (other elements may come as runs of nulls, so only the limits bound them).
  std::size_t ArrayLength(std::int32_t declared, std::size_t at, const TypeInfo& element) {
    if (declared < 0) Fail(at, "negative array length ", declared);
    auto n = static_cast<std::size_t>(declared);
    if (n > limits_.maxArrayLength)
      Fail(at, "array length ", n, " exceeds the limit of ", limits_.maxArrayLength);
    // Dividing avoids an overflow of n times the size: 100 Int32 values need 400 bytes, and with
    // 399 left 399 / 4 = 99 refuses them. The lower bound of 1 keeps the divisor from being zero
    // and asks at least one byte per element.
    if (element.binaryType == BinaryType::Primitive &&
        n > in_.left() / std::max<std::size_t>(1, wire::FixedSize(element.primitive)))
      Fail(at, "array of ", n, " elements is longer than the rest of the message");
    // Short runs of nulls can stand for very many slots, so the full length is charged before any
    // is allocated.
    Charge(sizeof(Object) + n * sizeof(Value), at);
    return n;
  }

  Object* ReadArray(Record type, std::size_t at, std::size_t depth) {
    CheckDepth(depth, at);
    std::int32_t id = in_.I32("an array record");
    TypeInfo elementType;
    // The short array records hold the length right after the id; a BinaryArray holds it further
    // on and sets this again.
    std::size_t lengthAt = in_.pos();
    std::int32_t declared = 0;
    switch (type) {
      case Record::ArraySinglePrimitive: {
        declared = in_.I32("an array record");
        std::size_t codeAt = in_.pos();
        std::uint8_t code = in_.U8("an array record");
        if (!wire::IsPrimitiveType(code)) Fail(codeAt, "bad primitive type ", code);
        elementType = TypeInfo::Of(static_cast<PrimitiveType>(code));
        break;
      }
      case Record::ArraySingleObject:
      case Record::ArraySingleString:
        declared = in_.I32("an array record");
        elementType = type == Record::ArraySingleString ? TypeInfo::String() : TypeInfo::AnyObject();
        break;
      default: {  // BinaryArray
        std::size_t shapeAt = in_.pos();
        std::uint8_t shape = in_.U8("an array record");
        // A jagged array is read like a single one, its elements being arrays that come as records
        // of their own.
        if (shape != static_cast<std::uint8_t>(wire::ArrayShape::Single) &&
            shape != static_cast<std::uint8_t>(wire::ArrayShape::Jagged))
          Fail(shapeAt, "multi-dimensional and offset arrays are not supported (array type ", shape, ")");
        std::size_t rankAt = in_.pos();
        if (in_.I32("an array record") != 1) Fail(rankAt, "array rank other than 1");
        lengthAt = in_.pos();
        declared = in_.I32("an array record");
        // Here the element type follows the length, so the length can be checked only after the
        // switch.
        elementType = ReadTypeExtra(ReadBinaryType());
        break;
      }
    }
    std::size_t length = ArrayLength(declared, lengthAt, elementType);
    Object* object = graph_->NewArray(std::move(elementType), length);
    // The type is read back from the object because elementType has been moved from. Primitive
    // elements make the array a leaf.
    Define(id, object, at, object->AsArray()->elementType->binaryType == BinaryType::Primitive);
    const ArrayObject& array = std::get<ArrayObject>(object->data);
    const TypeInfo& element = *array.elementType;
    if (element.binaryType == BinaryType::Primitive) {
      for (Value& v : array.items) v = ReadPrimitive(element.primitive);
    } else {
      // Advances by as many slots as a record filled, more than one for a run of nulls. A length
      // of 0 reads nothing.
      for (std::size_t i = 0; i < length;) i += ReadValue(object, i, element, depth, length - i);
    }
    return object;
  }

  void Resolve() {
    for (const Fixup& f : fixups_) {
      // All records have been read by now, so an id not found here is defined nowhere in the
      // message.
      Object* target = Find(f.id);
      if (!target) Fail(f.offset, "reference to object ", f.id, ", which is never defined");
      Place(*f.holder, f.slot, *f.expected, *target, f.offset);
    }
  }

  // Rejects cycles and chains deeper than the limit among the objects the root reaches,
  // walking without recursion.
  void CheckGraph(const Object& root) {
    // One step of a depth-first walk kept in a vector, so deep graphs do not use up the stack. An
    // object's height is stored when it is done, so one shared by many holders is walked once.
    struct Frame {
      const Object* object;
      std::size_t next;    // position of the next value to look at
      std::size_t height;  // longest chain below it so far
    };
    std::vector<std::size_t>& heights = heights_;
    std::vector<Frame> path;
    // The root plus maxDepth levels is the longest the path can get, as a deeper child fails
    // before it is pushed.
    path.reserve(limits_.maxDepth + 1);
    heights[root.index] = kOnPath;
    path.push_back({&root, 0, 0});
    while (!path.empty()) {
      Frame& top = path.back();
      // Moves top.next past the child, so the walk goes on behind it when this frame is on top
      // again.
      const Object* child = NextChild(*top.object, top.next);
      if (!child) {
        // Copied first, because pop_back ends the frame that `top` refers to. A string has height
        // 0, an array holding it 1, and a class holding that array 2.
        const std::size_t h = top.height;
        heights[top.object->index] = h;
        path.pop_back();
        if (!path.empty()) path.back().height = std::max(path.back().height, h + 1);
        continue;
      }
      // With just the root on the path its child is at depth 1.
      const std::size_t depth = path.size();  // of `child` below the root
      std::size_t& state = heights[child->index];
      // Meeting an object still on the path means that it is reached from itself. A finished
      // object met again is merely shared, which is allowed.
      if (state == kOnPath) Fail(child->offset, "cyclic reference: this object contains itself");
      const std::size_t below = state == kUnseen ? 0 : state;
      // Counts the known chain below the child as well: at depth 4 with height 7 it needs 11
      // levels. An unseen child counts as 0 here, and its own children are checked when their turn
      // comes.
      if (depth + below > limits_.maxDepth)
        Fail(child->offset, "objects nested deeper than ", limits_.maxDepth);
      if (state == kUnseen) {
        state = kOnPath;
        path.push_back({child, 0, 0});
      } else {
        top.height = std::max(top.height, below + 1);
      }
    }
  }

  // The next object held at or after position `next` of the object's values; advances `next`.
  static const Object* NextChild(const Object& o, std::size_t& next) {
    std::span<const Value> values;
    if (const ClassObject* c = o.AsClass()) values = c->values;
    if (const ArrayObject* a = o.AsArray()) values = a->items;
    while (next < values.size()) {
      // Nulls and primitives are stepped over, as they lead to no other object.
      Object* const* p = std::get_if<Object*>(&values[next++]);
      if (p && *p) return *p;
    }
    return nullptr;
  }

  Cursor in_;
  // A reference, so the limits must outlive the reader; ReadMessage holds them for the whole call.
  const ReadLimits& limits_;
  std::unique_ptr<Graph> graph_;
  std::size_t rootAt_ = 0;
  std::int32_t rootId_ = 0;
  // Model bytes charged so far, at most maxModelBytes.
  std::size_t charged_ = 0;
  // The reader's own bookkeeping lives in one arena, released at once when the read is over.
  std::array<std::byte, 8 << 10> firstBlock_;
  // Starts in the 8 KiB block inside the reader itself, so the tables of a small message need no
  // heap memory; later blocks come from the heap.
  std::pmr::monotonic_buffer_resource arena_{firstBlock_.data(), firstBlock_.size()};
  std::pmr::unordered_map<std::int32_t, std::string> libraries_{&arena_};
  std::pmr::unordered_map<std::int32_t, KnownLayout> layouts_{&arena_};
  // Must stay declared after arena_, whose address it takes in the constructor.
  ObjectIds ids_;
  std::vector<Fixup> fixups_;
  std::vector<std::size_t> heights_;  // by object index: longest chain below it, once known
  // Kept between calls to reuse its memory. The views in it point into one layout's names and mean
  // nothing once Repeated returns.
  std::vector<std::string_view> scratchNames_;
  // Shared by all calls of ReadLayout, which works because none of them reads a nested record
  // while using it.
  std::vector<BinaryType> scratchKinds_;
};

}  // namespace

Result<std::unique_ptr<Graph>> ReadMessage(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  try {
    // The reader owns the graph until Run returns it, so a failure frees what was built so far.
    // Exceptions other than Failure, such as std::bad_alloc, go on to the caller.
    return MessageReader(bytes, limits).Run();
  } catch (const Failure& f) {
    return f.error;
  }
}

}  // namespace quon::nrbf
