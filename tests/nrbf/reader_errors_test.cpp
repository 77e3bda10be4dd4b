// Every way a message can be broken is a clean error that says what and where.

#include <gtest/gtest.h>

#include "message_bytes.hpp"
#include "nrbf/reader.hpp"

namespace quon::nrbf {
namespace {

using testing::MessageBytes;

// A message whose root, class "C" of library 2, has one member "m" of the given type.
MessageBytes OneMember(std::initializer_list<int> memberType) {
  // memberType is the type byte and whatever detail that type needs, so {0, 8} declares an Int32.
  // The library id closes the class record, and the caller appends the member's value and the end.
  MessageBytes m;
  m.header().library(2, "L").classHead(1, "C", {"m"});
  for (int b : memberType) m.u8(b);
  return m.i32(2);
}

// A root holding a chain of `length` - 1 objects through member "next": nested inline in
// each other's records, or as top-level records that reference the next one. The last "next" is
// null, or (top-level only) a string one level further down.
MessageBytes Chain(int length, bool nested, bool endsInString = false) {
  MessageBytes m;
  // Library id 1000 stays clear of the object ids, which count up from 1.
  m.header().library(1000, "L").classHead(1, "N", {"next"}).u8(2).i32(1000);
  for (int i = 1; i < length; ++i) {
    if (nested) {
      // A ClassWithId record stands directly where the value of next belongs, reusing the layout
      // of object 1. The ids are negative, from -2 down, and nothing refers to them.
      m.u8(1).i32(-(i + 1)).i32(1);
    } else {
      // The reference fills next of the previous object and ends it; the new record then starts at
      // top level. For a length of 3, object 1 names 2, 2 names 3, and 3 gets the ending below.
      m.u8(9).i32(i + 1).u8(1).i32(i + 1).i32(1);
    }
  }
  if (endsInString) return m.u8(9).i32(length + 1).u8(6).i32(length + 1).text("x").end();
  return m.u8(10).end();
}

struct ErrorCase {
  const char* name;
  MessageBytes message;
  const char* says;
};

// The reader stops at its first error, so a message may break off right after its fault, but
// nothing before that point may be wrong.
std::vector<ErrorCase> Cases() {
  std::vector<ErrorCase> c;
  auto add = [&](const char* name, MessageBytes m, const char* says) { c.push_back({name, std::move(m), says}); };
  add("empty", MessageBytes(), "empty message");
  add("no header", MessageBytes().u8(5).i32(1), "does not start with a header");
  add("other version", MessageBytes().u8(0).i32(1).i32(-1).i32(2).i32(0), "unsupported format version 2.0");
  add("unknown record", MessageBytes().header().u8(0x63), "unknown record type 99");
  add("members without types", MessageBytes().header().u8(3), "not supported");
  add("second header", MessageBytes().header().header(), "not allowed outside any object");
  add("negative member count", MessageBytes().header().library(2, "L").u8(5).i32(1).text("C").i32(-1),
      "negative member count");
  add("duplicate member", MessageBytes().header().classHead(1, "C", {"a", "a"}), "member a appears twice");
  add("length prefix too long", MessageBytes().header().u8(6).i32(1).u8s({0x80, 0x80, 0x80, 0x80, 0x80}),
      "bad length prefix");
  add("string past the end", MessageBytes().header().u8(6).i32(1).u8s({50, 'a'}), "message ends inside a string");
  add("bad UTF-8", MessageBytes().header().u8(6).i32(1).u8s({2, 0xc3, 0x28}), "not valid UTF-8");
  add("negative array length", MessageBytes().header().u8(15).i32(1).i32(-5).u8(8), "negative array length -5");
  add("array past the end", MessageBytes().header().u8(15).i32(1).i32(1000).u8(8).i32(0), "longer than the rest");
  // A run of nulls can fill many items from a few bytes, so the bytes left cannot bound this
  // length as they do for the primitive array above; a separate limit has to.
  add("array over the limit", MessageBytes().header().u8(16).i32(1).i32(0x7fffffff), "exceeds the limit");
  add("null run past the array", MessageBytes().header().u8(16).i32(1).i32(3).u8s({13, 4}), "does not fit the array");
  add("null run as a member", OneMember({2}).u8s({13, 2}), "not allowed as a member value");
  add("library not yet defined", MessageBytes().header().classHead(1, "C", {}).i32(7), "library 7 is used before");
  add("unknown layout", MessageBytes().header().u8(1).i32(1).i32(42), "not defined before it");
  add("duplicate id", MessageBytes().header().u8(6).i32(5).text("a").u8(6).i32(5).text("b"), "defined twice");
  add("object id 0", MessageBytes().header().u8(6).i32(0).text("a"), "object id 0");
  add("dangling reference", OneMember({2}).u8(9).i32(77).end(), "object 77, which is never defined");
  add("cycle", OneMember({2}).u8(9).i32(1).end(), "cyclic reference");
  add("class in a string member", OneMember({1}).classHead(-3, "D", {}).i32(2).end(), "does not fit");
  // The array arrives after the reference to it, so the mismatch can only show once the reference
  // is resolved: Boolean elements where Int32 is declared.
  add("reference to the wrong array", OneMember({7, 8}).u8(9).i32(3).u8(15).i32(3).i32(1).u8(1).u8(1).end(),
      "does not fit the declared type (primitive array)");
  add("boolean 2", OneMember({0, 1}).u8(2).end(), "Boolean value 2 is neither 0 nor 1");
  add("bad member type", OneMember({9}), "bad member type 9");
  add("bad primitive type", OneMember({0, 4}), "bad primitive type 4");
  add("boxed primitive in a class member",
      MessageBytes().header().library(2, "L").classHead(1, "C", {"m"}).u8(4).text("D").i32(2).i32(2).u8s({8, 8}).i32(1).end(),
      "a primitive value where class D is declared");
  add("no MessageEnd", MessageBytes().header().u8(6).i32(1).text("x"), "message ends inside a record");
  add("root never defined", MessageBytes().header(9).u8(6).i32(1).text("x").end(), "root object 9 is never defined");
  add("root is a string", MessageBytes().header(1).u8(6).i32(1).text("x").end(), "not a class instance");
  add("multi-dimensional array", MessageBytes().header().u8(7).i32(1).u8(2), "not supported");
  add("records nested too deep", Chain(70, true), "records nested deeper than 64");
  add("objects nested too deep", Chain(70, false), "objects nested deeper than 64");
  // A string counts as a level too. With the root as level 0, 65 objects put the string at level
  // 65, one past the limit; with 64 objects it is at 64 and is read.
  add("string nested too deep", Chain(65, false, true), "objects nested deeper than 64");
  return c;
}

TEST(NrbfReader, BrokenMessagesAreCleanErrors) {
  for (const ErrorCase& c : Cases()) {
    Result<std::unique_ptr<Graph>> r = ReadMessage(c.message.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error().message.find(c.says), std::string::npos) << c.name << ": " << r.error().ToString();
    // An offset equal to the size is allowed because a message that ends too early can fail at its
    // very end, at 0 of 0 bytes for the empty one.
    EXPECT_LE(r.error().offset, c.message.bytes.size()) << c.name;
  }
}

TEST(NrbfReader, ChainsWithinTheDepthLimitAreRead) {
  EXPECT_TRUE(ReadMessage(Chain(60, true).bytes).ok());
  EXPECT_TRUE(ReadMessage(Chain(60, false).bytes).ok());
  EXPECT_TRUE(ReadMessage(Chain(64, false, true).bytes).ok());
}

TEST(NrbfReader, ModelSizeIsBounded) {
  // An array of 2000 instances of one layout, 10 bytes of message each after the first.
  MessageBytes m;
  m.header().library(2, "L").classHead(1, "C", {"m"}).u8(2).i32(2).u8(16).i32(2).i32(2000);
  m.classHead(3, "D", {"n"}).u8(0).u8(8).i32(2).i32(0);
  for (int i = 1; i < 2000; ++i) m.u8(1).i32(4 + i).i32(3).i32(i);
  m.end();
  // The same bytes must pass under the default limits, so the failure below comes from
  // maxModelBytes alone. The message is under 30 KB; it is the decoded model that goes beyond
  // 100000 bytes.
  ASSERT_TRUE(ReadMessage(m.bytes).ok());
  ReadLimits limits;
  limits.maxModelBytes = 100000;
  Result<std::unique_ptr<Graph>> r = ReadMessage(m.bytes, limits);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find("expands beyond the limit of 100000 bytes"), std::string::npos) << r.error().ToString();
}

TEST(NrbfReader, BytesAfterMessageEndAreNotRead) {
  MessageBytes m = OneMember({0, 8});
  m.i32(7).end().u8s({0xde, 0xad, 0xbe, 0xef});
  // The root is complete at MessageEnd, so the four stray bytes change neither the success nor the
  // value 7.
  Result<std::unique_ptr<Graph>> r = ReadMessage(m.bytes);
  ASSERT_TRUE(r.ok()) << r.error().ToString();
  EXPECT_EQ(std::get<Primitive>(r.value()->root->AsClass()->values[0]).AsInt32(), 7);
}

}  // namespace
}  // namespace quon::nrbf
