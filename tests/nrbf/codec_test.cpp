// Round trips through our writer and reader of the generic model, and the wire forms that .NET
// expects for each kind of value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "progress/nrbf/reader.hpp"
#include "progress/nrbf/writer.hpp"

namespace quon::nrbf {
namespace {

ObjectPtr Holder(std::vector<Member> members) {
  return MakeObject(ClassObject{"Holder", "Tests", std::move(members), false});
}

const ClassObject& RoundTrip(const ObjectPtr& root, ObjectPtr& keep) {
  std::vector<std::uint8_t> bytes = WriteMessage(root);
  Result<ObjectPtr> read = ReadMessage(bytes);
  EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().ToString());
  keep = read.ok() ? read.value() : MakeObject(ClassObject{});
  return *keep->AsClass();
}

std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

struct PrimitiveCase {
  Primitive value;
  std::vector<std::uint8_t> wire;
};

Primitive Decimal(std::string text) { return Primitive{PrimitiveType::Decimal, 0, std::move(text)}; }

const PrimitiveCase kPrimitives[] = {
    {Primitive::Boolean(true), {1}},
    {Primitive::Boolean(false), {0}},
    {Primitive::Of(PrimitiveType::Byte, 0xfe), {0xfe}},
    {Primitive::Of(PrimitiveType::SByte, 0x80), {0x80}},
    {Primitive::Of(PrimitiveType::Char, 'A'), {'A'}},
    {Primitive::Of(PrimitiveType::Char, 0xe9), {0xc3, 0xa9}},
    {Primitive::Of(PrimitiveType::Char, 0x20ac), {0xe2, 0x82, 0xac}},
    {Decimal("-12.5"), {5, '-', '1', '2', '.', '5'}},
    {Primitive::Of(PrimitiveType::Double, Bits(-2.5)), {0, 0, 0, 0, 0, 0, 0x04, 0xc0}},
    {Primitive::Of(PrimitiveType::Single, 0x3fc00000), {0, 0, 0xc0, 0x3f}},
    {Primitive::Of(PrimitiveType::Int16, 0xfffe), {0xfe, 0xff}},
    {Primitive::Int32(-2147483647 - 1), {0, 0, 0, 0x80}},
    {Primitive::Of(PrimitiveType::Int64, 0x0102030405060708), {8, 7, 6, 5, 4, 3, 2, 1}},
    {Primitive::Of(PrimitiveType::UInt16, 0xffff), {0xff, 0xff}},
    {Primitive::Of(PrimitiveType::UInt32, 0xfffffffe), {0xfe, 0xff, 0xff, 0xff}},
    {Primitive::Of(PrimitiveType::UInt64, ~0ull), {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
    {Primitive::Of(PrimitiveType::TimeSpan, 600000000), {0x00, 0x46, 0xc3, 0x23, 0, 0, 0, 0}},
    {Primitive::Of(PrimitiveType::DateTime, 0x48d0c0a0e2f4c000), {0x00, 0xc0, 0xf4, 0xe2, 0xa0, 0xc0, 0xd0, 0x48}},
};

TEST(NrbfCodec, EveryPrimitiveTypeAsMemberBoxedAndInArray) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(static_cast<int>(c.value.type));
    ObjectPtr root = Holder({{"v", TypeInfo::Of(c.value.type), c.value}});
    std::vector<std::uint8_t> bytes = WriteMessage(root);
    // The member value is the last thing before MessageEnd, untyped.
    ASSERT_GT(bytes.size(), c.wire.size());
    EXPECT_TRUE(std::equal(c.wire.begin(), c.wire.end(), bytes.end() - 1 - static_cast<long>(c.wire.size())));

    ArrayObject array{TypeInfo::Of(c.value.type), {c.value, c.value}};
    root = Holder({{"v", TypeInfo::Of(c.value.type), c.value},
                   {"boxed", TypeInfo::AnyObject(), c.value},
                   {"array", TypeInfo::ArrayOf(c.value.type), MakeObject(std::move(array))}});
    ObjectPtr keep;
    const ClassObject& back = RoundTrip(root, keep);
    ASSERT_EQ(back.members.size(), 3u);
    EXPECT_EQ(std::get<Primitive>(back.members[0].value), c.value);
    EXPECT_EQ(std::get<Primitive>(back.members[1].value), c.value);
    const ArrayObject* a = std::get<ObjectPtr>(back.members[2].value)->AsArray();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 2u);
    EXPECT_EQ(std::get<Primitive>(a->items[1]), c.value);
  }
}

TEST(NrbfCodec, StringsKeepTheirBytesAndLengthPrefixes) {
  const struct {
    std::string text;
    std::vector<std::uint8_t> prefix;
  } cases[] = {
      {"", {0}},
      {std::string(127, 'x'), {127}},
      {std::string(128, 'y'), {0x80, 0x01}},
      {std::string(20000, 'z'), {0xa0, 0x9c, 0x01}},
      {"Станция «Кварц» ✓ 𝄞", {38}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    std::vector<std::uint8_t> bytes = WriteMessage(Holder({{"s", TypeInfo::String(), MakeString(c.text)}}));
    auto tail = bytes.end() - 1 - static_cast<long>(c.text.size() + c.prefix.size());
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), tail));
    ObjectPtr keep;
    const ClassObject& back = RoundTrip(Holder({{"s", TypeInfo::String(), MakeString(c.text)}}), keep);
    EXPECT_EQ(*std::get<ObjectPtr>(back.members[0].value)->AsString(), c.text);
  }
}

TEST(NrbfCodec, NullRunsInObjectArraysComeBackInPlace) {
  const std::size_t runs[] = {1, 2, 255, 256, 1000};
  for (std::size_t run : runs) {
    SCOPED_TRACE(run);
    ArrayObject a{TypeInfo::String(), {}};
    a.items.emplace_back(MakeString("first"));
    a.items.resize(1 + run);
    a.items.emplace_back(MakeString("last"));
    ObjectPtr keep;
    const ClassObject& back =
        RoundTrip(Holder({{"a", TypeInfo::StringArray(), MakeObject(std::move(a))}}), keep);
    const ArrayObject& items = *std::get<ObjectPtr>(back.members[0].value)->AsArray();
    ASSERT_EQ(items.items.size(), run + 2);
    EXPECT_EQ(*std::get<ObjectPtr>(items.items.front())->AsString(), "first");
    EXPECT_EQ(*std::get<ObjectPtr>(items.items.back())->AsString(), "last");
    EXPECT_TRUE(std::all_of(items.items.begin() + 1, items.items.end() - 1,
                            [](const Value& v) { return std::holds_alternative<std::monostate>(v); }));
  }
}

TEST(NrbfCodec, SharedObjectsAreWrittenOnceAndReadBackShared) {
  ObjectPtr flags = MakeObject(ArrayObject{TypeInfo::Of(PrimitiveType::Boolean), {Primitive::Boolean(true)}});
  ObjectPtr name = MakeString("shared");
  ObjectPtr root = Holder({{"a", TypeInfo::ArrayOf(PrimitiveType::Boolean), flags},
                           {"b", TypeInfo::ArrayOf(PrimitiveType::Boolean), flags},
                           {"s", TypeInfo::String(), name},
                           {"t", TypeInfo::AnyObject(), name}});
  std::vector<std::uint8_t> bytes = WriteMessage(root);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 15), 1) << "one ArraySinglePrimitive record";
  ObjectPtr keep;
  const ClassObject& back = RoundTrip(root, keep);
  EXPECT_EQ(std::get<ObjectPtr>(back.members[0].value), std::get<ObjectPtr>(back.members[1].value));
  EXPECT_EQ(std::get<ObjectPtr>(back.members[2].value), std::get<ObjectPtr>(back.members[3].value));
}

TEST(NrbfCodec, RepeatedLayoutsUseClassWithIdAndValueTypesStayInline) {
  auto point = [](std::int32_t x) {
    ClassObject e{"Tests.Kind", "Tests", {{"value__", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(x)}}, true};
    ClassObject p{"Tests.Point", "Tests", {{"kind", TypeInfo::Class("Tests.Kind", "Tests"), MakeObject(std::move(e))}}, false};
    return MakeObject(std::move(p));
  };
  ArrayObject points{TypeInfo::Class("Tests.Point", "Tests"), {point(1), point(2), point(3)}};
  ObjectPtr root = Holder({{"points", TypeInfo::Class("Tests.Point[]", "Tests"), MakeObject(std::move(points))}});
  std::vector<std::uint8_t> bytes = WriteMessage(root);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("Tests.Point\x01"), text.rfind("Tests.Point\x01")) << "the Point layout is written once";
  EXPECT_EQ(text.find("value__"), text.rfind("value__")) << "the Kind layout is written once";

  ObjectPtr keep;
  const ClassObject& back = RoundTrip(root, keep);
  const ArrayObject& items = *std::get<ObjectPtr>(back.members[0].value)->AsArray();
  ASSERT_EQ(items.items.size(), 3u);
  const ClassObject& third = *std::get<ObjectPtr>(items.items[2])->AsClass();
  EXPECT_EQ(third.typeName, "Tests.Point");
  const ClassObject& kind = *std::get<ObjectPtr>(third.members[0].value)->AsClass();
  EXPECT_TRUE(kind.valueType);
  EXPECT_EQ(std::get<Primitive>(kind.members[0].value).AsInt32(), 3);
}

TEST(NrbfCodec, NullMembersAndSystemClassesRoundTrip) {
  ClassObject list{"System.Collections.Generic.List`1[[System.Int32, mscorlib]]", "", {}, false};
  list.members = {{"_items", TypeInfo::ArrayOf(PrimitiveType::Int32),
                   MakeObject(ArrayObject{TypeInfo::Of(PrimitiveType::Int32), {Primitive::Int32(4)}})},
                  {"_size", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(1)}};
  ObjectPtr root = Holder({{"list", TypeInfo::SystemClass(list.typeName), MakeObject(list)},
                           {"none", TypeInfo::String(), std::monostate{}},
                           {"noArray", TypeInfo::ArrayOf(PrimitiveType::Boolean), std::monostate{}}});
  ObjectPtr keep;
  const ClassObject& back = RoundTrip(root, keep);
  const ClassObject& l = *std::get<ObjectPtr>(back.members[0].value)->AsClass();
  EXPECT_EQ(l.typeName, list.typeName);
  EXPECT_EQ(l.library, "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(back.members[1].value));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(back.members[2].value));
}

TEST(NrbfCodec, WriterRefusesModelsThatContradictTheirTypes) {
  const Member bad[] = {
      {"i", TypeInfo::Of(PrimitiveType::Int32), Primitive::Boolean(true)},
      {"i", TypeInfo::Of(PrimitiveType::Int32), std::monostate{}},
      {"s", TypeInfo::String(), MakeObject(ClassObject{"X", "", {}, false})},
      {"a", TypeInfo::ArrayOf(PrimitiveType::Int32),
       MakeObject(ArrayObject{TypeInfo::Of(PrimitiveType::Boolean), {}})},
  };
  for (const Member& m : bad) EXPECT_THROW(WriteMessage(Holder({m})), std::invalid_argument) << m.name;
}

}  // namespace
}  // namespace quon::nrbf
