#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/object_model.hpp"

namespace quon::nrbf {

// Serializes `graph` from its root (a class object) as one MS-NRBF message, laid out the way
// .NET's BinaryFormatter lays out the same graph: header, library records before first use,
// class records with member types (ClassWithId when a layout repeats, by identity or content),
// value types inline, strings inline on first use, other objects referenced and written after
// their holder, null runs compressed, MessageEnd. Throws std::invalid_argument when the model
// contradicts itself (a member value that does not fit its declared type, an object of another
// graph); models built by our own code never do.
std::vector<std::uint8_t> WriteMessage(const Graph& graph);

}  // namespace quon::nrbf
