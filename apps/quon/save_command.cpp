// quon save show FILE | quon save make JSON FILE: look into and repair saved games.
#include <iostream>
#include <string>

#include "commands.hpp"
#include "engine/atomic_file.hpp"
#include "engine/bounded_file.hpp"
#include "engine/printable.hpp"
#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "nrbf/save_record.hpp"
#include "progress/save_file.hpp"
#include "progress/save_json.hpp"

namespace quon::app {

namespace {

// Each line ends with its own newline, so both places that print this text add none.
constexpr const char* kUsage =
    "usage: quon save show FILE        print the saved game in FILE as JSON\n"
    "       quon save make JSON FILE   write the saved game described by JSON into FILE\n";

// Returns 2 for a badly formed command line, while Show and Make return 1 when the files
// themselves fail. A script can tell the two apart.
int Usage(const std::string& problem) {
    std::cerr << "quon save: " << problem << "\n" << kUsage;
    return 2;
}

// Reads the file under the size limit for saved games, decodes the record and prints it as JSON
// indented by two. Both failures go to stderr with exit 1, so stdout holds either the whole JSON
// or nothing.
int Show(const std::string& file) {
    std::string error;
    auto bytes = engine::ReadBoundedBytes(file, engine::kSavedGameFile, error);
    if (!bytes) {
        std::cerr << engine::Printable(file + ": " + error) << "\n";
        return 1;
    }
    nrbf::Result<nrbf::QuonSave> save = nrbf::ReadQuonSave(*bytes);
    if (!save) {
        std::cerr << engine::Printable(file + ": not a readable saved game: " + save.error().ToString()) << "\n";
        return 1;
    }
    std::cout << SaveToJson(save.value()).dump(2) << "\n";
    return 0;
}

// Goes from JSON text to a save to bytes, and touches the target file only once all three exist. A
// fault in the JSON, or a save that cannot be turned into bytes, therefore leaves an existing FILE
// as it was.
int Make(const std::string& jsonFile, const std::string& file) {
    ContentErrors errors;
    ErrorSink sink(jsonFile, errors);
    std::optional<nrbf::QuonSave> save;
    // Parsing and conversion report into the same sink, so the one check on save below covers
    // both: it stays empty if either step gives nothing.
    if (std::optional<Json> document = ParseJsonFile(jsonFile, sink, engine::kSavedGameFile)) {
        save = SaveFromJson(*document, sink);
    }
    if (!save) {
        for (const ContentError& e : errors) std::cerr << e.ToString() << "\n";
        return 1;
    }
    std::string error;
    std::optional<engine::Bytes> bytes = SaveFileBytes(*save, error);
    if (!bytes) {
        std::cerr << engine::Printable(jsonFile + ": " + error) << "\n";
        return 1;
    }
    if (engine::IoResult written = engine::WriteFileAtomically(file, *bytes); !written) {
        std::cerr << "quon save: " << written.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunSave(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 1) return Usage("missing action (show or make)");
    const std::string action = argv[0];
    if (action == "show") {
        // The action itself counts: "show FILE" arrives as argc 2, with the file in argv[1].
        if (argc != 2) return Usage("show takes one FILE");
        return Show(argv[1]);
    }
    if (action == "make") {
        if (argc != 3) return Usage("make takes a JSON file and the FILE to write");
        return Make(argv[1], argv[2]);
    }
    return Usage("unknown action \"" + action + "\"");
}

}  // namespace quon::app
