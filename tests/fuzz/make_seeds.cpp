// Writes the fuzzer's seed corpus into a folder: full and new saves, the BinaryFormatter fixture,
// prefixes of them, and copies with bytes changed at spread-out places.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "../nrbf/sample_save.hpp"
#include "nrbf/save_record.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Replaces a file of that name. The folder must exist already, as a stream does not create one.
void Put(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_seeds FIXTURE OUT_DIR\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  Bytes fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also reads as empty, so one check covers both.
  if (fixture.empty()) {
    std::cerr << "make_seeds: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string out = argv[2];
  const std::pair<const char*, Bytes> valid[] = {
      {"full", quon::nrbf::WriteQuonSave(quon::nrbf::testing::FullSampleSave())},
      {"new", quon::nrbf::WriteQuonSave(quon::nrbf::QuonSave{})},
      {"dotnet", fixture},
  };
  for (const auto& [name, bytes] : valid) {
    Put(out + "/" + name, bytes);
    // Cuts after 1/8 to 7/8 of the bytes: a save of 800 gives prefixes of 100, 200 and so on up to
    // 700.
    for (int part = 1; part < 8; ++part) Put(out + "/" + name + "-cut" + std::to_string(part), Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * part / 8)));
    for (int k = 1; k <= 8; ++k) {
      Bytes damaged = bytes;
      // With 900 bytes the places are 100, 200 up to 800, always inside the data. The XOR value is
      // never zero, so the byte does change.
      damaged[damaged.size() * k / 9] ^= static_cast<std::uint8_t>(0x5a + k);
      Put(out + "/" + name + "-damaged" + std::to_string(k), damaged);
    }
  }
  return 0;
}
