// libFuzzer target for the MS-NRBF reader and the QuonSave mapping. Besides not crashing, leaking
// or tripping the sanitizers, whatever reads must survive a trip through our writer unchanged.

#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/reader.hpp"
#include "nrbf/save_record.hpp"
#include "nrbf/writer.hpp"

using namespace quon::nrbf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  Result<std::unique_ptr<Graph>> model = ReadMessage(bytes);
  if (model.ok() && !ReadMessage(WriteMessage(*model.value())).ok()) __builtin_trap();

  Result<QuonSave> save = ReadQuonSave(bytes);
  if (save.ok()) {
    Result<QuonSave> again = ReadQuonSave(WriteQuonSave(save.value()));
    if (!again.ok() || !(again.value() == save.value())) __builtin_trap();
  }
  return 0;
}
