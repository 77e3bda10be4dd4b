#pragma once

// Saved games that today's writer would not write, built by the codec from one it does: the
// message read as objects, changed, and written again.

#include <algorithm>
#include <string>
#include <vector>

#include "nrbf/object_model.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/save_record.hpp"
#include "nrbf/writer.hpp"

namespace quon::nrbf::testing {

// The record with the named members taken out of the root's layout.
inline std::vector<std::uint8_t> WithoutMembers(const QuonSave& save, const std::vector<std::string>& members) {
  Result<std::unique_ptr<Graph>> model = ReadMessage(WriteQuonSave(save));
  if (!model.ok()) return {};
  Graph& graph = *model.value();
  const ClassObject& root = std::get<ClassObject>(graph.root->data);
  std::vector<Member> kept;
  for (std::size_t i = 0; i < root.values.size(); ++i) {
    const std::string& name = root.layout->memberNames[i];
    if (std::find(members.begin(), members.end(), name) != members.end()) continue;
    kept.push_back({name, root.layout->memberTypes[i], root.values[i]});
  }
  graph.root = graph.NewClass(root.layout->typeName, root.layout->library, std::move(kept));
  return WriteMessage(graph);
}

// The layout written before the records viewer's help lists existed.
inline std::vector<std::uint8_t> WithoutHelpLists(const QuonSave& save) {
  return WithoutMembers(save, {"DeviceHelpID", "DroidHelpID"});
}

// The record whose map statistics are one MapStats object named `times` times, as .NET writes a
// list holding one object again and again: small to read, large once every entry is written
// out. `save` needs one map statistics entry at least.
inline std::vector<std::uint8_t> SharingOneMapStats(const QuonSave& save, std::int32_t times) {
  Result<std::unique_ptr<Graph>> model = ReadMessage(WriteQuonSave(save));
  if (!model.ok()) return {};
  Graph& graph = *model.value();
  const ClassObject& root = std::get<ClassObject>(graph.root->data);
  ClassObject& list = std::get<ClassObject>(std::get<Object*>(*root.Find("mapStats"))->data);
  Value& items = list.values[list.layout->IndexOf("_items")];
  const ArrayObject& array = std::get<ArrayObject>(std::get<Object*>(items)->data);
  if (array.items.empty()) return {};
  const std::vector<Value> shared(static_cast<std::size_t>(times), array.items[0]);
  items = graph.NewArray(*array.elementType, shared);
  list.values[list.layout->IndexOf("_size")] = Primitive::Int32(times);
  return WriteMessage(graph);
}

}  // namespace quon::nrbf::testing
