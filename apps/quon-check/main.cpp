// quon-check PATH... : validates authored content with the game's own loader.

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_location.hpp"
#include "engine/printable.hpp"
#include "content/content.hpp"
#include "content/map_solutions.hpp"
#include "content/motion.hpp"
#include "progress/campaign_catalogue.hpp"
#include "rules/skill_table.hpp"

namespace fs = std::filesystem;

namespace {

// Sorts each path given on the command line into a kind of content, loads it with the game's
// loaders and gathers what they complain about. main hands all paths to one Checker before asking
// for its report, so problems, warnings and counts add up over the whole run. A file that only
// makes sense beside its neighbours, such as a story or a hub, widens the check to its content
// directory. Loaded catalogues and finished directories are remembered by canonical path, so
// overlapping arguments do not load them again.
constexpr std::string_view kUsage =
    R"(usage: quon-check [--content DIR] PATH...

Validates Quon content files with the loader the game uses, and lists every problem
as FILE:JSON-POINTER: PROBLEM, one per line.

PATH may be:
  a content directory (one holding devices.json)
      the whole catalogue is loaded: notes.json, devices.json, every map under maps/ with
      its solutions (NAME.solutions.json beside NAME.json), every hub under hubs/,
      campaigns.json, story.json and animations.json, with the checks across files (unique
      map names and campaign indices, level lists and hub rooms naming existing maps of their
      campaign, the story naming tutorial maps and sprites, every map with its solutions or
      saying it is not meant to be finished, no solutions without their map); other files
      are not read;
  any other directory
      every .json file under it is checked as a single file (below); files that are
      neither a map nor a catalogue file are listed as not checked;
  a file
      notes.json or devices.json is checked with its content directory, campaigns.json,
      story.json and a hub under hubs/ with the whole directory, animations.json on its own (the window's animation
      states), a solutions file with its map; any other file is checked as a map, with the
      solutions beside it if there are some.

A map is checked against the catalogue (devices and notes) of the content directory
it sits in: the nearest parent directory that holds devices.json. A map outside any
content directory is checked against --content DIR, by default the installed content
(../share/quon beside the program), else the repository's content/ directory.

--version prints the version and exits.

Warnings (FILE:JSON-POINTER: warning: ...) name what loads but is rarely meant: an entity
on the hero's start cell or on another entity's cell, floor pieces the board ignores, a map
whose complete run is not stored yet.

Exit status: 0 when everything is valid (warnings or not), 1 when a problem was found, 2 on
bad usage.
)";

// A content directory at or above `path`, if any.
std::optional<fs::path> EnclosingContentDirectory(const fs::path& path) {
    // The walk needs an absolute path: a relative maps/a.json would run out of parents after maps
    // and never reach the directories above the working one.
    std::error_code ec;
    fs::path dir = fs::absolute(path, ec);
    if (ec) {
        return std::nullopt;
    }
    // A directory is itself the first candidate; a file, or a path that does not exist, starts
    // from its parent.
    if (!fs::is_directory(dir, ec)) {
        dir = dir.parent_path();
    }
    for (; !dir.empty(); dir = dir.parent_path()) {
        if (quon::Content::IsContentDirectory(dir)) {
            return dir;
        }
        // The root is its own parent, so dir never becomes empty there and the loop would not end
        // without this stop.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return std::nullopt;
}

// The path of `dir` as the user would write it: relative to the working directory when
// it lies below it, so that messages name files the way the user named them.
fs::path AsUserPath(const fs::path& dir) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    const fs::path relative = fs::relative(dir, cwd, ec);
    // From /work, /work/content becomes content, while /srv/content becomes ../srv/content and is
    // given back as it came.
    if (ec || relative.empty() || *relative.begin() == "..") {
        return dir;
    }
    return relative;
}

// Gathers the results of any number of CheckPath calls for one final Report. Nothing is printed on
// the way, and the private checks pass work to each other through the shared error lists and the
// sets of what was already done.
class Checker {
public:
    explicit Checker(fs::path defaultContent) : defaultContent_(std::move(defaultContent)) {}

    void CheckPath(const fs::path& path) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            if (quon::Content::IsContentDirectory(path)) {
                CheckContentDirectory(path);
            } else {
                // Each file found looks for its own enclosing content directory, so content nested
                // further down is still recognised. Passing named as false lets files of no known
                // kind be listed as skipped instead of being read as maps.
                for (const fs::path& file : quon::JsonFilesUnder(path, errors_)) {
                    CheckFile(file, /*named=*/false);
                }
            }
        } else if (fs::exists(path, ec)) {
            CheckFile(path, /*named=*/true);
        } else {
            // A missing path counts as a problem found, so the exit status is 1, not the 2 of bad
            // usage.
            errors_.push_back({path.generic_string(), "", "no such file or directory"});
        }
    }

    // Problems, warnings and the OK line go to standard output; skipped files and the problem
    // count go to standard error. Only errors_ decides the exit status.
    int Report() const {
        for (const quon::ContentError& e : errors_) {
            std::cout << e.ToString() << '\n';
        }
        for (const quon::ContentError& w : warnings_) {
            std::cout << w.ToString() << '\n';
        }
        for (const fs::path& file : skipped_) {
            std::cerr << "quon-check: not checked (neither a map nor a catalogue file): "
                      << quon::engine::Printable(file.generic_string()) << '\n';
        }
        if (!errors_.empty()) {
            std::cerr << "quon-check: " << errors_.size() << " problem"
                      << (errors_.size() == 1 ? "" : "s") << " found\n";
            return 1;
        }
        std::cout << "OK: " << maps_ << " map" << (maps_ == 1 ? "" : "s") << ", " << devices_
                  << " device kind" << (devices_ == 1 ? "" : "s") << ", " << notes_ << " note"
                  << (notes_ == 1 ? "" : "s");
        if (hubs_ > 0) {
            std::cout << ", " << hubs_ << " hub" << (hubs_ == 1 ? "" : "s");
        }
        if (slides_ > 0) {
            std::cout << ", " << slides_ << " story slide" << (slides_ == 1 ? "" : "s");
        }
        // Tests the set of files, not the count, so a checked file without states still shows as 0
        // animation states.
        if (!animationsChecked_.empty()) {
            std::cout << ", " << animationStates_ << " animation state" << (animationStates_ == 1 ? "" : "s");
        }
        if (!warnings_.empty()) {
            std::cout << ", " << warnings_.size() << " warning" << (warnings_.size() == 1 ? "" : "s");
        }
        std::cout << '\n';
        return 0;
    }

private:
    // Loads everything in the directory, then runs the checks that need the loaded content. The
    // content may be moved into catalogues_ at the end, so any new step that reads it belongs
    // before that.
    void CheckContentDirectory(const fs::path& dir) {
        // Naming campaigns.json and story.json of one directory leads here twice; the second
        // insert fails and nothing is counted or listed again.
        if (!fullyChecked_.insert(Key(dir)).second) {
            return;
        }
        // Kept apart from errors_ because some of these problems may already be listed and must be
        // filtered out first.
        quon::ContentErrors found;
        quon::Content content = quon::Content::Load(dir, quon::SkillShapeOfType, found, &warnings_);
        // Has to be read before the emplace below, which would make the answer true for every
        // directory.
        const bool catalogueKnown = catalogues_.contains(Key(dir));
        // With the catalogue known, a problem in devices.json is dropped as a repeat, while one in
        // maps/a.json, in a hub or in the story file is new and kept.
        for (auto& e : found) {
            // The catalogue's own problems were already listed if a map under it came first.
            if (!catalogueKnown || IsUnder(e.file, dir / quon::Content::kMapsDir) ||
                IsUnder(e.file, dir / quon::Content::kHubsDir) || fs::path(e.file) == dir / quon::Content::kStoryFile) {
                errors_.push_back(std::move(e));
            }
        }
        maps_ += content.Maps().size();
        CheckEveryMapSolved(content);
        hubs_ += content.Hubs().size();
        if (const quon::StoryDescription* story = content.Story()) slides_ += story->slides.size();
        std::error_code ec;
        // The campaign loader works against the loaded content, so it is left out when the
        // catalogue has problems. Its result is not used; only the errors it adds matter.
        if (content.CatalogueClean() && fs::exists(dir / quon::kCampaignsFile, ec)) {
            quon::LoadCampaignCatalogue(dir, content, errors_);
        }
        if (fs::exists(dir / quon::kAnimationsFile, ec)) {
            CheckAnimations(dir / quon::kAnimationsFile);
        }
        // An earlier single map may have loaded and counted this catalogue already; counting it
        // again would double the devices and notes.
        if (!catalogueKnown) {
            CountCatalogue(content);
            catalogues_.emplace(Key(dir), std::move(content));
        }
    }

    // Every map of a content directory has its runs stored, or says why it has not.
    void CheckEveryMapSolved(const quon::Content& content) {
        // Maps() and MapFiles() run in parallel: the same index gives a map and the file it came
        // from.
        for (std::size_t i = 0; i < content.Maps().size(); ++i) {
            const quon::MapSolutions& solutions = content.Maps()[i].mapDescription.solutions;
            const fs::path& file = content.MapFiles()[i];
            const fs::path solutionsFile = quon::SolutionsFileOf(file);
            std::error_code ec;
            // A missing solutions file is an error, but a file that gives a reason in
            // completeNotFound is only a warning, which quotes that reason.
            if (!fs::exists(solutionsFile, ec)) {
                errors_.push_back({file.generic_string(), "",
                                   "no stored solutions (" + solutionsFile.filename().generic_string() +
                                       " beside it: scripts/solve_maps.sh writes them; a map not meant to be "
                                       "finished says so there)"});
            } else if (!solutions.completeNotFound.empty()) {
                warnings_.push_back({solutionsFile.generic_string(), "/completeNotFound",
                                     "warning: no stored run takes everything: " + solutions.completeNotFound});
            }
        }
    }

    // The order of the tests matters: files with a fixed role are sent off first, and what remains
    // is read as a map. named is true for a file the user asked for and false for one found by
    // walking a directory.
    void CheckFile(const fs::path& file, bool named) {
        const fs::path name = file.filename();
        if (name == quon::kAnimationsFile) {
            CheckAnimations(file);
            return;
        }
        const auto root = EnclosingContentDirectory(file);
        // These names count only directly in the content directory. fs::equivalent compares the
        // files on disk, since root is absolute and the given path may be relative.
        if (root && (name == quon::Content::kNotesFile || name == quon::Content::kDevicesFile) &&
            fs::equivalent(file.parent_path(), *root)) {
            // Loading is the whole check here: it lists the problems, and the returned catalogue
            // is not needed.
            CatalogueFor(*root);
            return;
        }
        // Level lists, hub rooms and the story name the maps of the directory.
        const bool atRoot = root && fs::equivalent(file.parent_path(), *root);
        if (root && ((atRoot && (name == quon::kCampaignsFile || name == quon::Content::kStoryFile)) ||
                     IsUnder(file, *root / quon::Content::kHubsDir))) {
            // The root came back absolute; it is shortened so that messages show paths as the user
            // would type them.
            CheckContentDirectory(AsUserPath(*root));
            return;
        }
        const bool underMaps = root && IsUnder(file, *root / quon::Content::kMapsDir);
        if (underMaps && quon::IsSolutionsFile(file)) {
            CheckContentDirectory(AsUserPath(*root));  // maps are told apart and found by the directory
            return;
        }
        if (named && quon::IsSolutionsFile(file)) {
            // Staying named keeps a map outside any maps/ directory from being skipped.
            CheckFile(quon::MapFileOf(file), /*named=*/true);  // the map reads the solutions beside it
            return;
        }
        if (!named && !underMaps) {
            skipped_.push_back(file);
            return;
        }
        // Without an enclosing content directory, the one from --content or its default supplies
        // the devices and notes.
        const quon::Content& catalogue = CatalogueFor(root.value_or(defaultContent_));
        if (!catalogue.CatalogueClean()) {
            return;  // its problems are listed; the map would only echo them
        }
        // Only a map that loads is counted; problems go straight into the shared list.
        if (catalogue.LoadMapFile(file, errors_, &warnings_)) {
            ++maps_;
        }
    }

    // With the window's own loader; it needs no catalogue.
    void CheckAnimations(const fs::path& file) {
        if (!animationsChecked_.insert(Key(file)).second) {
            return;
        }
        animationStates_ += quon::MotionLibrary::Load(file, errors_).size();
    }

    // Against content/maps, content/maps/a/b.json gives a/b.json and is under it;
    // content/hubs/x.json gives ../hubs/x.json and is not. The directory itself gives a single dot
    // and counts as under.
    static bool IsUnder(const fs::path& file, const fs::path& dir) {
        std::error_code ec;
        const fs::path relative = fs::relative(file, dir, ec);
        return !ec && !relative.empty() && *relative.begin() != "..";
    }

    // Makes content and ./content the same entry, with symbolic links resolved. The weak form also
    // accepts a path whose last parts do not exist.
    static fs::path Key(const fs::path& dir) {
        std::error_code ec;
        return fs::weakly_canonical(dir, ec);
    }

    // The catalogue of a content directory, loaded (and its problems listed) once.
    const quon::Content& CatalogueFor(const fs::path& dir) {
        auto it = catalogues_.find(Key(dir));
        if (it != catalogues_.end()) {
            return it->second;
        }
        quon::Content content = quon::Content::LoadCatalogue(AsUserPath(dir), quon::SkillShapeOfType, errors_);
        CountCatalogue(content);
        // The reference stays valid while later catalogues are added, because std::map does not
        // move its elements.
        return catalogues_.emplace(Key(dir), std::move(content)).first->second;
    }

    void CountCatalogue(const quon::Content& content) {
        devices_ += content.Devices().devices.size();
        const auto& n = content.Notes();
        notes_ += n.story.size() + n.tovinNotes.size() + n.deviceHelp.size() + n.droidHelp.size() +
                  n.droidHelpAdd.size();
    }

    fs::path defaultContent_;
    // Filled by a full directory check or by a catalogue-only load, whichever comes first for that
    // directory.
    std::map<fs::path, quon::Content> catalogues_;
    std::set<fs::path> fullyChecked_;
    std::set<fs::path> animationsChecked_;
    quon::ContentErrors errors_;
    quon::ContentErrors warnings_;
    std::vector<fs::path> skipped_;
    std::size_t maps_ = 0;
    std::size_t hubs_ = 0;
    std::size_t slides_ = 0;
    std::size_t devices_ = 0;
    std::size_t notes_ = 0;
    std::size_t animationStates_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    fs::path contentDir = quon::engine::DefaultContentFolder(fs::path(QUON_SOURCE_DIR) / "content");
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version act as soon as they are met, and no path is checked then, even one
        // given earlier.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "quon-check " QUON_VERSION "\n";
            return 0;
        }
        if (arg == "--content") {
            if (i + 1 >= argc) {
                std::cerr << "quon-check: --content needs a directory\n" << kUsage;
                return 2;
            }
            contentDir = argv[++i];
            continue;
        }
        // A file whose name starts with a dash has to be written with ./ in front.
        if (arg.starts_with("-")) {
            std::cerr << "quon-check: unknown option " << arg << '\n' << kUsage;
            return 2;
        }
        paths.emplace_back(arg);
    }
    if (paths.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Built after all arguments are read, so --content applies to every path, including those
    // before it.
    Checker checker(contentDir);
    for (const fs::path& path : paths) {
        checker.CheckPath(path);
    }
    return checker.Report();
}
