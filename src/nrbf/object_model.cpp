/*
 * Builds the objects of a message in their graph, converts Decimals between text and 96-bit form,
 * and decides which object fits a declared type. NewClass, NewArray and NewString first secure the
 * storage an object points into, then pass it to Add, which numbers it. Values and texts come from
 * the arena; layouts and named element types are held beside them, because objects point at both
 * by plain pointer. Nothing is given back singly: an object and what it points into last as long
 * as the graph.
 */
#include "nrbf/object_model.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

namespace quon::nrbf {

// Values sit in the graph's arena, which never runs destructors.
static_assert(std::is_trivially_destructible_v<Value>);

LayoutPtr MakeLayout(std::string typeName, std::string library, std::vector<std::pair<std::string, TypeInfo>> members) {
  auto layout = std::make_shared<ClassLayout>();
  layout->typeName = std::move(typeName);
  layout->library = std::move(library);
  for (auto& [name, type] : members) {
    layout->memberNames.push_back(std::move(name));
    layout->memberTypes.push_back(std::move(type));
  }
  return layout;
}

namespace {

constexpr std::size_t kMaxDecimalScale = 28;

// The 96-bit integer of a Decimal as three 32-bit limbs, least significant first.
using Limbs = std::array<std::uint32_t, 3>;

// limbs = limbs * 10 + digit; false on overflow past 96 bits.
bool MultiplyAdd(Limbs& limbs, std::uint32_t digit) {
  // The digit enters as the first carry. A step is at most (2^32 - 1) * 10 + 9, so it fits 64 bits
  // and carries at most 9 into the next limb.
  std::uint64_t carry = digit;
  for (std::uint32_t& limb : limbs) {
    std::uint64_t v = std::uint64_t{limb} * 10 + carry;
    limb = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  return carry == 0;
}

// limbs = limbs / 10; returns the remainder.
std::uint32_t DivideBy10(Limbs& limbs) {
  std::uint64_t rest = 0;
  // Long division from the top limb down. The rest stays below 10, so every quotient fits 32 bits:
  // for 2^32 the middle limb 1 leaves rest 1, then 4294967296 / 10 gives 429496729, remainder 6.
  for (std::size_t i = limbs.size(); i-- > 0;) {
    std::uint64_t v = (rest << 32) | limbs[i];
    limbs[i] = static_cast<std::uint32_t>(v / 10);
    rest = v % 10;
  }
  return static_cast<std::uint32_t>(rest);
}

}  // namespace

std::optional<Primitive> DecimalOf(std::string_view text) {
  Primitive p = Primitive::Of(PrimitiveType::Decimal, 0);
  if (!text.empty() && text.front() == '-') {
    p.decimalNegative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // A point needs digits on both sides, so "5." and ".5" are refused, as are "" and "-".
  if (whole.empty() || (point != std::string_view::npos && fraction.empty()) || fraction.size() > kMaxDecimalScale)
    return std::nullopt;
  Limbs limbs{};
  // Both parts run into one integer and the fraction's length becomes the scale: "-12.50" gives
  // 1250, scale 2, negative.
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (c < '0' || c > '9' || !MultiplyAdd(limbs, static_cast<std::uint32_t>(c - '0'))) return std::nullopt;
    }
  }
  p.decimalScale = static_cast<std::uint8_t>(fraction.size());
  p.bits = (std::uint64_t{limbs[1]} << 32) | limbs[0];
  p.high = limbs[2];
  return p;
}

std::string DecimalText(const Primitive& decimal) {
  Limbs limbs{static_cast<std::uint32_t>(decimal.bits), static_cast<std::uint32_t>(decimal.bits >> 32), decimal.high};
  // Digits come out lowest first, padded with zeros until there is one more than the scale. For 5
  // with scale 2 they are "500", the point makes "50.0", and reversing gives "0.05". Zero with
  // scale 0 still yields "0".
  std::string digits;
  while (limbs != Limbs{} || digits.size() <= decimal.decimalScale) digits.push_back(static_cast<char>('0' + DivideBy10(limbs)));
  if (decimal.decimalScale) digits.insert(decimal.decimalScale, 1, '.');
  if (decimal.decimalNegative) digits.push_back('-');
  return std::string(digits.rbegin(), digits.rend());
}

bool Fits(const TypeInfo& declared, const Object& value) {
  const ArrayObject* a = value.AsArray();
  switch (declared.binaryType) {
    // Primitives sit in the Value itself, so no Object can stand for one.
    case BinaryType::Primitive: return false;
    case BinaryType::String: return value.AsString() != nullptr;
    case BinaryType::Object: return true;
    case BinaryType::SystemClass:
    case BinaryType::Class: return value.AsString() == nullptr;
    // The array kinds compare the declared element type, not the items: a string array does not
    // fit an object array.
    case BinaryType::ObjectArray: return a && a->elementType->binaryType == BinaryType::Object;
    case BinaryType::StringArray: return a && a->elementType->binaryType == BinaryType::String;
    case BinaryType::PrimitiveArray:
      return a && a->elementType->binaryType == BinaryType::Primitive && a->elementType->primitive == declared.primitive;
  }
  return false;
}

Object* Graph::Add(Object object) {
  // The index equals the position in objects_. The deque grows at its end only, so pointers handed
  // out earlier stay good.
  object.index = size_++;
  return &objects_.emplace_back(std::move(object));
}

std::span<Value> Graph::Values(std::size_t count) {
  if (count == 0) return {};
  auto* values = static_cast<Value*>(memory_.allocate(count * sizeof(Value), alignof(Value)));
  for (std::size_t i = 0; i < count; ++i) std::construct_at(values + i);  // far cheaper than a fill of copies
  return {values, count};
}

Object* Graph::NewClass(const LayoutPtr& layout, bool valueType) {
  const ClassLayout* l = layout.get();
  // The two recent layouts spare most lookups in the set. Layouts are told apart by address, which
  // is sound because a layout kept here stays alive and its address cannot be reused.
  if (l != recentLayouts_[0] && l != recentLayouts_[1]) {
    if (kept_.insert(l).second) layouts_.push_back(layout);
    recentLayouts_ = {l, recentLayouts_[0]};
  }
  return Add(Object{ClassObject{layout.get(), Values(layout->memberNames.size()), valueType}, 0, 0});
}

Object* Graph::NewClass(std::string typeName, std::string library, std::vector<Member> members, bool valueType) {
  auto layout = std::make_shared<ClassLayout>();
  layout->typeName = std::move(typeName);
  layout->library = std::move(library);
  // Names and types move into the layout; the values stay in `members` until the object has slots
  // for them.
  for (Member& m : members) {
    layout->memberNames.push_back(std::move(m.name));
    layout->memberTypes.push_back(std::move(m.type));
  }
  Object* object = NewClass(LayoutPtr(std::move(layout)), valueType);
  std::span<Value> values = std::get<ClassObject>(object->data).values;
  for (std::size_t i = 0; i < members.size(); ++i) values[i] = members[i].value;
  return object;
}

namespace {

// The element type when it is a primitive, string or object one (as nearly all are): one shared
// constant per kind, or null.
const TypeInfo* CommonElementType(const TypeInfo& type) {
  // Indexed directly by type code, so Int32 (8) is entry 8. Being static, these constants outlive
  // any graph that points at them.
  static const auto kPrimitives = [] {
    std::array<TypeInfo, 17> all;
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = TypeInfo::Of(static_cast<PrimitiveType>(i));
    return all;
  }();
  static const TypeInfo kString = TypeInfo::String();
  static const TypeInfo kObject = TypeInfo::AnyObject();
  if (!type.className.empty() || !type.library.empty()) return nullptr;
  const auto primitive = static_cast<std::size_t>(type.primitive);
  switch (type.binaryType) {
    case BinaryType::Primitive: return primitive < kPrimitives.size() ? &kPrimitives[primitive] : nullptr;
    // The whole type is compared, so one with an unusual `primitive` field is stored apart and not
    // silently altered.
    case BinaryType::String: return type == kString ? &kString : nullptr;
    case BinaryType::Object: return type == kObject ? &kObject : nullptr;
    default: return nullptr;
  }
}

}  // namespace

const TypeInfo* Graph::ElementType(TypeInfo type) {
  if (const TypeInfo* common = CommonElementType(type)) return common;
  // Sharing only saves memory, so a look at the last few is enough (and stays cheap however many
  // arrays a message holds).
  constexpr std::size_t kLookBack = 8;
  // With 20 types stored this looks at 19 down to 12. A miss may store an equal type twice, so
  // compare element types by value, not by pointer.
  for (std::size_t i = elementTypes_.size(); i-- > 0 && elementTypes_.size() - i <= kLookBack;)
    if (elementTypes_[i] == type) return &elementTypes_[i];
  return &elementTypes_.emplace_back(std::move(type));
}

Object* Graph::NewArray(TypeInfo elementType, std::size_t length) {
  return Add(Object{ArrayObject{ElementType(std::move(elementType)), Values(length)}, 0, 0});
}

Object* Graph::NewArray(TypeInfo elementType, std::span<const Value> items) {
  Object* object = NewArray(std::move(elementType), items.size());
  // Object pointers are copied, not the objects behind them, so the items are shared with their
  // other holders.
  std::copy(items.begin(), items.end(), std::get<ArrayObject>(object->data).items.begin());
  return object;
}

Object* Graph::NewString(std::string_view text) { return Add(Object{Keep(text), 0, 0}); }

std::string_view Graph::Keep(std::string_view text) {
  if (text.empty()) return {};
  auto* copy = static_cast<char*>(memory_.allocate(text.size(), 1));
  // The copy makes the graph independent of the caller's text, which may go away afterwards.
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

}  // namespace quon::nrbf
