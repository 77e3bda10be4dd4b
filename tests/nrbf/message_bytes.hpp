/*
 * Builds raw messages byte by byte, so tests can produce malformed streams as easily as sound
 * ones. Calls chain by returning the object and append to `bytes`. Nothing checks the order, ids
 * or lengths, so callers lay out the records themselves and call end() when they want a complete
 * message.
 */
#pragma once

// Hand-made MS-NRBF byte streams for tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace quon::nrbf::testing {

class MessageBytes {
 public:
  MessageBytes& u8(int v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  MessageBytes& u8s(std::initializer_list<int> vs) {
    for (int v : vs) u8(v);
    return *this;
  }
  MessageBytes& i32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  // LengthPrefixedString.
  MessageBytes& text(const std::string& s) {
    std::size_t n = s.size();
    // Runs once even for an empty string, which still needs its single zero length byte.
    do {
      u8(static_cast<int>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  MessageBytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  MessageBytes& library(std::int32_t id, const std::string& name) { return u8(12).i32(id).text(name); }
  // A ClassWithMembersAndTypes record's head: id, name, member names; types and values follow.
  MessageBytes& classHead(std::int32_t id, const std::string& name, std::initializer_list<std::string> members) {
    u8(5).i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
    for (const std::string& m : members) text(m);
    return *this;
  }
  MessageBytes& end() { return u8(11); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace quon::nrbf::testing
