// Round trips through our writer and reader of the generic model, and the wire forms that .NET
// expects for each kind of value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"

namespace quon::nrbf {
namespace {

// A graph whose root, class "Holder", has the given members.
struct Holder {
  explicit Holder(std::vector<Member> members) { graph.root = graph.NewClass("Holder", "Tests", std::move(members)); }
  // Other objects are made in `graph` before the holder is.
  Holder() = default;
  void Root(std::vector<Member> members) { graph.root = graph.NewClass("Holder", "Tests", std::move(members)); }

  std::vector<std::uint8_t> Write() const { return WriteMessage(graph); }
  // The root's values as read back from what the writer made of the graph.
  std::span<const Value> RoundTrip() {
    Result<std::unique_ptr<Graph>> r = ReadMessage(Write());
    // A failed read is reported here but cannot end the test from a function that returns a value,
    // so the caller gets an empty span and has to check its size before indexing.
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().ToString());
    if (!r.ok()) return {};
    // The fixture keeps the graph because the returned span views values inside it. A second call
    // replaces it, and a span from the first call must not be used after that.
    read = std::move(r.value());
    return read->root->AsClass()->values;
  }

  Graph graph;
  std::unique_ptr<Graph> read;
};

const Object& ObjectIn(const Value& v) { return *std::get<Object*>(v); }

std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

struct PrimitiveCase {
  Primitive value;
  std::vector<std::uint8_t> wire;
};

// Multi-byte numbers are little-endian: -2.5 has the bits 0xc004000000000000, so its wire form
// ends in 0x04, 0xc0. Char is UTF-8, one to three bytes here (0x20ac gives e2 82 ac), and Decimal
// is text behind a length prefix, 5 for -12.5.
const PrimitiveCase kPrimitives[] = {
    {Primitive::Boolean(true), {1}},
    {Primitive::Boolean(false), {0}},
    {Primitive::Of(PrimitiveType::Byte, 0xfe), {0xfe}},
    {Primitive::Of(PrimitiveType::SByte, 0x80), {0x80}},
    {Primitive::Of(PrimitiveType::Char, 'A'), {'A'}},
    {Primitive::Of(PrimitiveType::Char, 0xe9), {0xc3, 0xa9}},
    {Primitive::Of(PrimitiveType::Char, 0x20ac), {0xe2, 0x82, 0xac}},
    {*DecimalOf("-12.5"), {5, '-', '1', '2', '.', '5'}},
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
    std::vector<std::uint8_t> bytes = Holder({{"v", TypeInfo::Of(c.value.type), c.value}}).Write();
    // The member value is the last thing before MessageEnd, untyped.
    ASSERT_GT(bytes.size(), c.wire.size());
    // Steps back over the one-byte MessageEnd and the value itself. For the Char 0x20ac that
    // compares the three bytes just before the last.
    EXPECT_TRUE(std::equal(c.wire.begin(), c.wire.end(), bytes.end() - 1 - static_cast<long>(c.wire.size())));

    Holder h;
    const Value pair[] = {c.value, c.value};
    Object* array = h.graph.NewArray(TypeInfo::Of(c.value.type), pair);
    // One value takes three routes: a typed member stores it bare, an object member has to store
    // its type beside it, and an array stores the type once for both elements.
    h.Root({{"v", TypeInfo::Of(c.value.type), c.value},
            {"boxed", TypeInfo::AnyObject(), c.value},
            {"array", TypeInfo::ArrayOf(c.value.type), array}});
    std::span<const Value> back = h.RoundTrip();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(std::get<Primitive>(back[0]), c.value);
    EXPECT_EQ(std::get<Primitive>(back[1]), c.value);
    const ArrayObject* a = ObjectIn(back[2]).AsArray();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 2u);
    EXPECT_EQ(std::get<Primitive>(a->items[1]), c.value);
  }
}

TEST(NrbfCodec, DecimalTextsKeepTheirScaleAndBadOnesAreRefused) {
  // Sign and trailing zeros have to survive, so -0.00 must not turn into 0. The long texts are the
  // edges of Decimal: the largest magnitude, 2^96 - 1, and the smallest step, with 28 decimal
  // places.
  for (const char* text : {"0", "-0.00", "1.5000", "79228162514264337593543950335", "-0.0000000000000000000000000001"}) {
    std::optional<Primitive> d = DecimalOf(text);
    ASSERT_TRUE(d.has_value()) << text;
    EXPECT_EQ(DecimalText(*d), text);
  }
  // Refused are an empty text, a lone sign, a missing digit on either side of the point, an
  // exponent, a plus sign and a comma, then a value one above the maximum and one with 29 decimal
  // places.
  for (const char* text : {"", "-", "1.", ".5", "1e5", "+1", "1,5", "79228162514264337593543950336",
                           "0.00000000000000000000000000001"}) {
    EXPECT_FALSE(DecimalOf(text).has_value()) << text;
  }
}

TEST(NrbfCodec, StringsKeepTheirBytesAndLengthPrefixes) {
  // The prefix counts UTF-8 bytes, not characters, in groups of seven bits, lowest first, with the
  // high bit set while more follow. 20000 splits into 0x20, 0x1c and 1, stored as 0xa0, 0x9c,
  // 0x01; the last text has 19 characters in 38 bytes.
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
    Holder h;
    h.Root({{"s", TypeInfo::String(), h.graph.NewString(c.text)}});
    std::vector<std::uint8_t> bytes = h.Write();
    auto tail = bytes.end() - 1 - static_cast<long>(c.text.size() + c.prefix.size());
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), tail));
    std::span<const Value> back = h.RoundTrip();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(*ObjectIn(back[0]).AsString(), c.text);
  }
}

TEST(NrbfCodec, NullRunsInObjectArraysComeBackInPlace) {
  // The format has one record for a single null, one for a run whose count fits a byte and one
  // with a four-byte count, so 255 and 256 sit on either side of a switch.
  const std::size_t runs[] = {1, 2, 255, 256, 1000};
  for (std::size_t run : runs) {
    SCOPED_TRACE(run);
    Holder h;
    // An array made from a length alone starts out all null. Only its two ends are filled, which
    // leaves exactly `run` nulls between them.
    Object* a = h.graph.NewArray(TypeInfo::String(), run + 2);
    std::span<Value> items = std::get<ArrayObject>(a->data).items;
    items.front() = h.graph.NewString("first");
    items.back() = h.graph.NewString("last");
    h.Root({{"a", TypeInfo::StringArray(), a}});
    std::span<const Value> back = h.RoundTrip();
    ASSERT_EQ(back.size(), 1u);
    std::span<const Value> read = ObjectIn(back[0]).AsArray()->items;
    ASSERT_EQ(read.size(), run + 2);
    EXPECT_EQ(*ObjectIn(read.front()).AsString(), "first");
    EXPECT_EQ(*ObjectIn(read.back()).AsString(), "last");
    EXPECT_TRUE(std::all_of(read.begin() + 1, read.end() - 1,
                            [](const Value& v) { return std::holds_alternative<std::monostate>(v); }));
  }
}

TEST(NrbfCodec, SharedObjectsAreWrittenOnceAndReadBackShared) {
  Holder h;
  const Value yes[] = {Primitive::Boolean(true)};
  Object* flags = h.graph.NewArray(TypeInfo::Of(PrimitiveType::Boolean), yes);
  Object* name = h.graph.NewString("shared");
  h.Root({{"a", TypeInfo::ArrayOf(PrimitiveType::Boolean), flags},
          {"b", TypeInfo::ArrayOf(PrimitiveType::Boolean), flags},
          {"s", TypeInfo::String(), name},
          {"t", TypeInfo::AnyObject(), name}});
  std::vector<std::uint8_t> bytes = h.Write();
  // This counts the byte 15 anywhere in the message, so it holds only while no id, length or
  // character here has that value; a name of 15 letters would add one.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 15), 1) << "one ArraySinglePrimitive record";
  std::span<const Value> back = h.RoundTrip();
  ASSERT_EQ(back.size(), 4u);
  // Compares pointers, not contents: two equal copies would fail. The string is shared between a
  // member declared as string and one declared as object.
  EXPECT_EQ(std::get<Object*>(back[0]), std::get<Object*>(back[1]));
  EXPECT_EQ(std::get<Object*>(back[2]), std::get<Object*>(back[3]));
}

TEST(NrbfCodec, RepeatedLayoutsUseClassWithIdAndValueTypesStayInline) {
  Holder h;
  auto point = [&](std::int32_t x) -> Value {
    Object* kind = h.graph.NewClass("Tests.Kind", "Tests", {{"value__", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(x)}}, true);
    return h.graph.NewClass("Tests.Point", "Tests", {{"kind", TypeInfo::Class("Tests.Kind", "Tests"), kind}});
  };
  const Value three[] = {point(1), point(2), point(3)};
  h.Root({{"points", TypeInfo::Class("Tests.Point[]", "Tests"), h.graph.NewArray(TypeInfo::Class("Tests.Point", "Tests"), three)}});
  std::vector<std::uint8_t> bytes = h.Write();
  std::string text(bytes.begin(), bytes.end());
  // The byte after the name is the low byte of the member count, 1 for Point. It tells the layout
  // from Tests.Point[], where a bracket follows the same letters.
  EXPECT_EQ(text.find("Tests.Point\x01"), text.rfind("Tests.Point\x01")) << "the Point layout is written once";
  EXPECT_EQ(text.find("value__"), text.rfind("value__")) << "the Kind layout is written once";

  std::span<const Value> back = h.RoundTrip();
  ASSERT_EQ(back.size(), 1u);
  std::span<const Value> items = ObjectIn(back[0]).AsArray()->items;
  ASSERT_EQ(items.size(), 3u);
  const ClassObject& first = *ObjectIn(items[0]).AsClass();
  const ClassObject& third = *ObjectIn(items[2]).AsClass();
  EXPECT_EQ(third.typeName(), "Tests.Point");
  // The layout is the same pointer, while the last check below finds 3 in the third point's Kind:
  // instances share the layout but not the values.
  EXPECT_EQ(first.layout, third.layout) << "ClassWithId instances share their layout";
  const ClassObject& kind = *ObjectIn(third.values[0]).AsClass();
  EXPECT_TRUE(kind.valueType);
  EXPECT_EQ(std::get<Primitive>(kind.values[0]).AsInt32(), 3);
}

TEST(NrbfCodec, NullMembersAndSystemClassesRoundTrip) {
  Holder h;
  const std::string listType = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
  const Value four[] = {Primitive::Int32(4)};
  Object* list = h.graph.NewClass(listType, "",
                                  {{"_items", TypeInfo::ArrayOf(PrimitiveType::Int32), h.graph.NewArray(TypeInfo::Of(PrimitiveType::Int32), four)},
                                   {"_size", TypeInfo::Of(PrimitiveType::Int32), Primitive::Int32(1)}});
  h.Root({{"list", TypeInfo::SystemClass(listType), list},
          {"none", TypeInfo::String(), std::monostate{}},
          {"noArray", TypeInfo::ArrayOf(PrimitiveType::Boolean), std::monostate{}}});
  std::span<const Value> back = h.RoundTrip();
  ASSERT_EQ(back.size(), 3u);
  const ClassObject& l = *ObjectIn(back[0]).AsClass();
  EXPECT_EQ(l.typeName(), listType);
  EXPECT_EQ(l.layout->library, "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(back[1]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(back[2]));
}

TEST(NrbfCodec, WriterRefusesModelsThatContradictThemselves) {
  Graph other;
  Object* stranger = other.NewString("elsewhere");
  // Each entry is a function because its objects must be made in the graph under test, which
  // exists only inside the loop. The Boolean array has length 0, so only its element type can give
  // the mismatch away.
  const std::function<Member(Graph&)> bad[] = {
      [](Graph&) { return Member{"i", TypeInfo::Of(PrimitiveType::Int32), Primitive::Boolean(true)}; },
      [](Graph&) { return Member{"i", TypeInfo::Of(PrimitiveType::Int32), std::monostate{}}; },
      [](Graph& g) { return Member{"s", TypeInfo::String(), g.NewClass("X", "", {})}; },
      [](Graph& g) { return Member{"a", TypeInfo::ArrayOf(PrimitiveType::Int32), g.NewArray(TypeInfo::Of(PrimitiveType::Boolean), 0)}; },
      [&](Graph&) { return Member{"s", TypeInfo::String(), stranger}; },
  };
  for (const auto& member : bad) {
    Holder h;
    h.Root({member(h.graph)});
    // Building the contradictory graph must succeed; the refusal is expected from Write alone.
    EXPECT_THROW(h.Write(), std::invalid_argument) << h.graph.root->AsClass()->layout->memberNames[0];
  }
}

}  // namespace
}  // namespace quon::nrbf
