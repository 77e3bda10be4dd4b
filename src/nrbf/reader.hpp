#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "nrbf/object_model.hpp"
#include "nrbf/result.hpp"

namespace quon::nrbf {

// Bounds on what one message may ask the reader to build; every length is also checked against
// the bytes actually present before anything is allocated for it.
struct ReadLimits {
  std::size_t maxDepth = 64;              // longest chain of objects below the root
  std::size_t maxObjects = 1 << 20;       // records that define an object
  std::size_t maxArrayLength = 1 << 20;   // elements of one array
  std::size_t maxMembers = 4096;          // members of one class
  std::size_t maxStringBytes = 1 << 20;   // bytes of one string or name
  std::size_t maxModelBytes = 64 << 20;   // memory the whole model may take
};

// Reads one MS-NRBF message from the start of `bytes` into a graph whose root is the message's
// root object. Bytes after MessageEnd are not read. Unknown or unsupported records, member values
// that do not fit their declared types, dangling or cyclic references, duplicate ids, limits
// exceeded and truncation are errors with the offset where they were found.
Result<std::unique_ptr<Graph>> ReadMessage(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace quon::nrbf
