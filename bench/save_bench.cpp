// Our MS-NRBF write and read of a full save (11 devices, 70 map statistics, 40 key cards, the
// note lists), then .NET's BinaryFormatter under Mono on the same content, with the ratios and
// both file sizes. The Mono side is the interop program (tests/interop/QuonInterop.cs) in its
// timing mode, compiled into a temporary folder.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "../tests/nrbf/sample_save.hpp"
#include "nrbf/save_record.hpp"

namespace {

using namespace quon::nrbf;

void BM_WriteQuonSave(benchmark::State& state) {
  const QuonSave save = testing::FullSampleSave();
  // Built before the loop, so the timing covers the writing alone; each pass makes a fresh byte
  // vector, so its allocation counts too.
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = WriteQuonSave(save);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteQuonSave)->Unit(benchmark::kMicrosecond);

void BM_ReadQuonSave(benchmark::State& state) {
  // The input is our own writer's output, made once outside the loop, so only the parse is timed.
  const std::vector<std::uint8_t> bytes = WriteQuonSave(testing::FullSampleSave());
  for (auto _ : state) {
    Result<QuonSave> save = ReadQuonSave(bytes);
    if (!save.ok()) state.SkipWithError(save.error().ToString().c_str());
    benchmark::DoNotOptimize(save);
  }
}
BENCHMARK(BM_ReadQuonSave)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration (microseconds) for the comparison.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  // Keyed by the full benchmark name, which main looks up as the bare function name. A
  // registration option that adds a suffix to the name would make that lookup miss and drop the
  // comparison.
  std::map<std::string, double> microseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Aggregate rows such as mean or median are left out, and with repetitions the last run wins.
    // GetAdjustedRealTime answers in the benchmark's own unit, so the values are microseconds only
    // because both benchmarks are registered with kMicrosecond.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) microseconds[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

bool Have(const char* tool) {
  // "command -v" is a shell builtin, which std::system can run because it goes through the shell;
  // status 0 means the tool was found.
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs BinaryFormatter on our sample's content; fills write_us, read_us and bytes.
bool RunMono(std::map<std::string, double>& figures) {
  if (!Have("mcs") || !Have("mono")) {
    std::cout << "\nBinaryFormatter comparison skipped: Mono is not installed "
                 "(scripts/deps.sh test installs mono-mcs and mono-runtime)\n";
    return false;
  }
  // A writable array, since mkdtemp replaces the XXXXXX in place with the name it created.
  char pattern[] = "/tmp/quon-save-bench-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  const std::filesystem::path dir = pattern;
  const std::vector<std::uint8_t> ours = WriteQuonSave(testing::FullSampleSave());
  // The temporary stream closes at the end of this statement, so the file is complete before Mono
  // opens it.
  std::ofstream(dir / "ours.sav", std::ios::binary)
      .write(reinterpret_cast<const char*>(ours.data()), static_cast<std::streamsize>(ours.size()));
  const std::string exe = (dir / "QuonInterop.exe").string();
  const std::string compile = "mcs -nologo -out:'" + exe + "' '" QUON_SOURCE_DIR "/tests/interop/QuonInterop.cs'";
  bool ok = std::system(compile.c_str()) == 0;
  if (ok) {
    const std::string run = "mono '" + exe + "' bench '" + (dir / "ours.sav").string() + "' 2000";
    if (FILE* p = popen(run.c_str(), "r")) {
      char line[256];
      while (fgets(line, sizeof line, p)) {
        std::istringstream in(line);
        std::string key;
        double value = 0;
        // A line "write_us 12.5" stores 12.5 under write_us; a line without a word and then a
        // number is ignored.
        if (in >> key >> value) figures[key] = value;
      }
      // pclose comes first, so the child is reaped whatever it printed. All three figures are
      // required because main divides by or prints each one.
      ok = pclose(p) == 0 && figures.count("write_us") && figures.count("read_us") && figures.count("bytes");
    } else {
      ok = false;
    }
  }
  // Reached on success and failure alike, once the child has ended.
  std::filesystem::remove_all(dir);
  if (!ok) std::cout << "\nBinaryFormatter comparison failed (see the messages above)\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::map<std::string, double> mono;
  // A benchmark filter can leave either figure out; then Mono is not started, and the exit code is
  // still 0.
  if (!reporter.microseconds.count("BM_WriteQuonSave") || !reporter.microseconds.count("BM_ReadQuonSave") ||
      !RunMono(mono))
    return 0;
  const double ourWrite = reporter.microseconds["BM_WriteQuonSave"];
  const double ourRead = reporter.microseconds["BM_ReadQuonSave"];
  const auto ourBytes = WriteQuonSave(testing::FullSampleSave()).size();
  std::printf("\nFull save, ours vs .NET BinaryFormatter (Mono):\n");
  // Theirs over ours: 10 us against 50 us prints 5.0x, and a value below 1 means ours is slower.
  std::printf("  write  %9.2f us  vs %9.2f us   %6.1fx faster\n", ourWrite, mono["write_us"], mono["write_us"] / ourWrite);
  std::printf("  read   %9.2f us  vs %9.2f us   %6.1fx faster\n", ourRead, mono["read_us"], mono["read_us"] / ourRead);
  // The size ratio is the other way round, ours over theirs, so below 1 means our file is smaller.
  std::printf("  file   %9zu B   vs %9.0f B    %6.2f of its size\n", ourBytes, mono["bytes"],
              static_cast<double>(ourBytes) / mono["bytes"]);
  return 0;
}
