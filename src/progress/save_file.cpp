#include "progress/save_file.hpp"

#include <ostream>

namespace quon {

namespace {

constexpr int kMaxDamagedCopies = 1000;

std::string DamagedName(int number) {
    std::string name = std::string(kSaveFile) + ".damaged";
    if (number > 0) name += "." + std::to_string(number);
    return name;
}

// The name the bytes are kept under, or "" when they could not be kept.
std::string KeepDamaged(engine::DataFolder& folder, const engine::Bytes& bytes,
                        std::ostream& messages) {
    for (int n = 0; n < kMaxDamagedCopies; ++n) {
        const std::string name = DamagedName(n);
        if (folder.Exists(name)) {
            if (folder.Read(name) == bytes) return name;  // kept by an earlier start
            continue;
        }
        if (engine::IoResult written = folder.Write(name, bytes); !written) {
            messages << written.error << "\n";
            return "";
        }
        return name;
    }
    return "";
}

}  // namespace

SaveFileRead ReadSaveFile(engine::DataFolder& folder, std::ostream& messages) {
    SaveFileRead result;
    if (!folder.Exists(kSaveFile)) return result;
    const std::string where = folder.basePath() + "/" + std::string(kSaveFile);
    std::string error;
    std::optional<engine::Bytes> bytes = folder.Read(kSaveFile, &error);
    if (!bytes) {
        result.damaged = true;
        messages << where << ": cannot read the saved game (" << error
                 << "); it is left in place and this run will not save\n";
        return result;
    }
    nrbf::Result<nrbf::QuonSave> read = nrbf::ReadQuonSave(*bytes);
    if (read) {
        result.save = std::move(read).value();
        return result;
    }
    result.damaged = true;
    result.keptAs = KeepDamaged(folder, *bytes, messages);
    messages << where << ": not a readable saved game (" << read.error().ToString() << "); ";
    if (result.keptAs.empty()) {
        messages << "it could not be copied aside, so it is left in place and this run will not save\n";
    } else {
        messages << "it is kept as " << result.keptAs << " and a new game starts\n";
    }
    return result;
}

bool WriteSaveFile(engine::DataFolder& folder, const nrbf::QuonSave& save, std::ostream& messages) {
    engine::IoResult written = folder.Write(kSaveFile, nrbf::WriteQuonSave(save));
    if (!written) {
        messages << "the game could not be saved (" << written.error
                 << "); the previous save is unchanged\n";
    }
    return bool(written);
}

}  // namespace quon
