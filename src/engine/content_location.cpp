/*
 * Tests one folder worked out from the executable's path, and hands back the source tree when that
 * folder is absent or the executable is unknown.
 */
#include "engine/content_location.hpp"

namespace quon::engine {

namespace fs = std::filesystem;

fs::path ContentBeside(const fs::path& program, const fs::path& sourceContent) {
    if (!program.empty()) {
        // /opt/q/bin/quon gives /opt/q/share/quon: one parent_path drops the file name, the next
        // drops bin.
        const fs::path installed = program.parent_path().parent_path() / "share" / "quon";
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return installed;
    }
    return sourceContent;
}

fs::path RunningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

fs::path DefaultContentFolder(const fs::path& sourceContent) { return ContentBeside(RunningProgram(), sourceContent); }

}  // namespace quon::engine
