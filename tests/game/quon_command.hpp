#pragma once
// Runs the built quon executable (QUON_PATH) as the player runs it: exit code, stdout lines and
// stderr.
#ifdef QUON_PATH

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quon::test {

struct CommandRun {
    // -1 when the command did not exit normally.
    int exitCode;
    std::vector<std::string> lines;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Any of the built programs (quon-solve too), given its path.
inline CommandRun Run(const std::string& program, const std::string& args) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const fs::path out = dir / ("quon-play-" + tag + ".out");
    const fs::path err = dir / ("quon-play-" + tag + ".err");
    const std::string command = program + " " + args + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    CommandRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, ReadAll(err)};
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    fs::remove(out);
    fs::remove(err);
    return run;
}

inline CommandRun Quon(const std::string& args) { return Run(QUON_PATH, args); }

}  // namespace quon::test

#endif  // QUON_PATH
