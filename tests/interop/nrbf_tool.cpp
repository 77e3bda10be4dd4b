// Our side of the save-format interop test.
//
//   nrbf_tool write-sample FILE   write the full sample save
//   nrbf_tool dump-sample         print the full sample save
//   nrbf_tool dump FILE           read a save and print it
//
// The printed form is the canonical text that tests/interop/QuonInterop.cs prints too.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../nrbf/sample_save.hpp"
#include "nrbf/save_record.hpp"

namespace {

using namespace quon::nrbf;

std::string B(bool b) { return b ? "1" : "0"; }

// An absent list prints as null and one with no elements as [], so the two states stay apart in
// the text. The flags true, false come out as [1,0].
std::string Bools(const std::optional<std::vector<bool>>& a) {
  if (!a) return "null";
  std::string out = "[";
  for (std::size_t i = 0; i < a->size(); ++i) {
    if (i) out += ',';
    out += B((*a)[i]);
  }
  return out + "]";
}

std::string Ints(const std::optional<std::vector<std::int32_t>>& a) {
  if (!a) return "null";
  std::string out = "[";
  for (std::size_t i = 0; i < a->size(); ++i) {
    if (i) out += ',';
    out += std::to_string((*a)[i]);
  }
  return out + "]";
}

// Quotes a string so that it stays on one line and shows its exact bytes. Printable ASCII passes
// through; the quote, the backslash and every other byte become \x and two hex digits, so é in
// UTF-8 prints as \xc3\xa9 and a newline as \x0a.
std::string Text(const std::string& s) {
  std::string out = "\"";
  // The bytes must be unsigned: with a signed char, 0xc3 would be negative, and its promotion to
  // int would be formatted as ffffffc3.
  for (unsigned char b : s) {
    if (b >= 0x20 && b < 0x7f && b != '\\' && b != '"') {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  return out + "\"";
}

template <class T>
void Count(std::ostream& o, const char* name, const std::optional<std::vector<T>>& list) {
  o << name << ": " << (list ? "count " + std::to_string(list->size()) : "null") << '\n';
}

std::string Device(const QuonDeviceSave& d) {
  return "QuonIdentifier=" + std::to_string(d.QuonIdentifier) + " schemesAvailable=" + Bools(d.schemesAvailable) +
         " upgradesDone=" + std::to_string(d.upgradesDone) + " seenByUser=" + B(d.seenByUser);
}

// Keeps one fixed order of fields, since two programs must print the same text. A list printed
// through Count gets its count first and then one line per entry with its index, and its entries
// are reached only after the check that it is present.
std::string Dump(const QuonSave& s) {
  std::ostringstream o;
  Count(o, "mapStats", s.mapStats);
  if (s.mapStats) {
    for (std::size_t i = 0; i < s.mapStats->size(); ++i) {
      const MapStats& m = (*s.mapStats)[i];
      o << "mapStats[" << i << "]: campIndex=" << m.campIndex << " mapIndex=" << m.mapIndex
        << " completionStat=" << m.completionStat << " alarmsStat=" << m.alarmsStat << " attempts=" << m.attempts
        << " IsBlocked=" << B(m.IsBlocked) << " isMain=" << B(m.isMain) << '\n';
    }
  }
  // The two device lists share a type, so one body serves both. Here list is a pointer to an
  // optional: *list is the optional and **list the vector inside it.
  for (auto [name, list] : {std::pair{"devicesAvailable", &s.devicesAvailable}, std::pair{"devicesToLoad", &s.devicesToLoad}}) {
    Count(o, name, *list);
    if (*list)
      for (std::size_t i = 0; i < (*list)->size(); ++i) o << name << "[" << i << "]: " << Device((**list)[i]) << '\n';
  }
  Count(o, "mapKeys", s.mapKeys);
  if (s.mapKeys) {
    for (std::size_t i = 0; i < s.mapKeys->size(); ++i) {
      const MapKey& k = (*s.mapKeys)[i];
      o << "mapKeys[" << i << "]: isCampaignKey=" << B(k.isCampaignKey) << " campaign=" << k.campaign << " map=" << k.map
        << '\n';
    }
  }
  o << "mtlTotal: " << s.mtlTotal << "\nbtrTotal: " << s.btrTotal << "\nchpTotal: " << s.chpTotal << '\n';
  o << "tutorialSteps: " << Bools(s.tutorialSteps) << "\nIsTutorialPassed: " << B(s.IsTutorialPassed) << '\n';
  o << "LastCampaign: " << s.LastCampaign << "\ncurrentCampaign: " << s.currentCampaign << '\n';
  o << "campaignsUnlocked: " << Bools(s.campaignsUnlocked) << "\ncampaignsOpen: " << Bools(s.campaignsOpen) << '\n';
  o << "tutorialPassed: " << B(s.tutorialPassed) << "\ntutorialCrafted: " << B(s.tutorialCrafted) << '\n';
  o << "ScenarioNote: " << s.ScenarioNote << '\n';
  Count(o, "NotesCoverage", s.NotesCoverage);
  if (s.NotesCoverage)
    for (std::size_t i = 0; i < s.NotesCoverage->size(); ++i)
      o << "NotesCoverage[" << i << "]: " << Text((*s.NotesCoverage)[i]) << '\n';
  o << "TovinNotesID: " << Ints(s.TovinNotesID) << "\nDeviceHelpID: " << Ints(s.DeviceHelpID)
    << "\nDroidHelpID: " << Ints(s.DroidHelpID) << '\n';
  o << "InboxTarget: " << s.InboxTarget << '\n';
  return o.str();
}

int Usage() {
  std::cerr << "usage: nrbf_tool write-sample FILE | dump-sample | dump FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "dump-sample") {
    std::cout << Dump(testing::FullSampleSave());
    return 0;
  }
  if (args.size() != 2) return Usage();
  if (args[0] == "write-sample") {
    std::vector<std::uint8_t> bytes = WriteQuonSave(testing::FullSampleSave());
    // Binary mode keeps the bytes as they are; in text mode Windows would put 0x0d before each
    // 0x0a and shift everything after it.
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after the
    // flush covers both, as well as bytes still in the buffer.
    if (!out.flush()) {
      std::cerr << "nrbf_tool: cannot write " << args[1] << '\n';
      return 1;
    }
    return 0;
  }
  if (args[0] == "dump") {
    std::ifstream in(args[1], std::ios::binary);
    if (!in) {
      std::cerr << "nrbf_tool: cannot open " << args[1] << '\n';
      return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration. The streambuf
    // iterators take every byte, whitespace included.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Result<QuonSave> save = ReadQuonSave(bytes);
    // A save that cannot be read sends its error to stderr and prints nothing on stdout, so a
    // caller never sees half a dump.
    if (!save) {
      std::cerr << "nrbf_tool: " << args[1] << ": " << save.error().ToString() << '\n';
      return 1;
    }
    std::cout << Dump(save.value());
    return 0;
  }
  return Usage();
}
