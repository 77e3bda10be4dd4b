#pragma once

// Saved games in the record's older layouts, built by the codec from one written today: the
// message read as objects, the named members taken out of the root's layout, written again.

#include <algorithm>
#include <string>
#include <vector>

#include "progress/nrbf/object_model.hpp"
#include "progress/nrbf/reader.hpp"
#include "progress/nrbf/save_record.hpp"
#include "progress/nrbf/writer.hpp"

namespace quon::nrbf::testing {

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

}  // namespace quon::nrbf::testing
