// docs/content-formats.md names every field the content loader reads and every kind it knows,
// so the page cannot fall behind the loader; its example map loads as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/enum_names.hpp"
#include "content/hub_description.hpp"
#include "content/map_description.hpp"
#include "content/map_loader.hpp"
#include "content/note_catalogue.hpp"
#include "shipped_content.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

// The root the paths below are joined to: the page and the loader sources are both read from the
// source tree.
const fs::path kSource = QUON_SOURCE_DIR;

// An unreadable file fails the test but still returns, with an empty string, because ASSERT cannot
// be used in a function that returns a value.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read on the first call and kept for the run, so the many lookups in Names share one copy and the
// reference stays valid.
const std::string& Page() {
    static const std::string page = ReadAll(kSource / "docs/content-formats.md");
    return page;
}

// A field or kind is named when the page writes it as code: `name`, or "name" inside an example.
bool Names(std::string_view name) {
    // The closing mark is part of the search, so `mapKey` on the page does not count as naming
    // `map`.
    const std::string n(name);
    return Page().find("`" + n + "`") != std::string::npos || Page().find("\"" + n + "\"") != std::string::npos;
}

// The keys a loader source reads: those it asks its object readers for, by call or in its tables.
std::set<std::string> KeysRead(const fs::path& source) {
    // Group 1 is the key in a reader call, after an optional template argument and one optional
    // plain argument: GetInt(o, "XSize") gives XSize. Group 2 is the key in a pair{ or SkillSlot{
    // table row. A key passed as a variable is not found.
    static const std::regex asked(
        R"re((?:Get\w*|Child|Present|ReadSlideText|Array|Read\w*)(?:<[\w:]+>)?\(\s*(?:\w+,\s*)?"([A-Za-z_]\w*)"|(?:pair|SkillSlot)\{"([A-Za-z_]\w*)")re");
    const std::string text = ReadAll(source);
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), asked); it != std::sregex_iterator(); ++it) {
        // A match fills one of the two groups, never both.
        keys.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
    return keys;
}

TEST(ContentFormatsPage, NamesEveryFieldTheLoaderReads) {
    const char* const loaders[] = {"src/content/map_loader.cpp", "src/content/map_solutions.cpp",
                                   "src/content/hub_description.cpp", "src/content/story_description.cpp",
                                   "src/content/devices/device_catalogue.cpp", "src/content/note_catalogue.cpp",
                                   "src/progress/campaign_catalogue.cpp"};
    for (const char* loader : loaders) {
        const std::set<std::string> keys = KeysRead(kSource / loader);
        // Without this floor, a source whose readers the pattern no longer recognises would give
        // an empty set and pass unchecked.
        EXPECT_GE(keys.size(), 5u) << loader << ": the keys it reads were not found; has the loader moved?";
        for (const std::string& key : keys) {
            EXPECT_TRUE(Names(key)) << loader << " reads \"" << key << "\", which docs/content-formats.md does not name";
        }
    }
    for (std::string_view list : kEntityListNames) EXPECT_TRUE(Names(list)) << list;
    for (std::string_view row : kHubRowNames) EXPECT_TRUE(Names(row)) << row;
    for (std::string_view notes : NoteCatalogue::kListNames) EXPECT_TRUE(Names(notes)) << notes;
}

template <class E>
void ExpectEveryNameOnThePage() {
    for (const auto& [value, name] : EnumTraits<E>::entries) {
        EXPECT_TRUE(Names(name)) << EnumTraits<E>::typeName << " " << name
                                 << " is a kind docs/content-formats.md does not name";
    }
}

TEST(ContentFormatsPage, NamesEveryKind) {
    // A new value of these enums is picked up through EnumTraits; a new enum needs its own line
    // here.
    ExpectEveryNameOnThePage<DroidType>();
    ExpectEveryNameOnThePage<ArtifactType>();
    ExpectEveryNameOnThePage<SecretType>();
    ExpectEveryNameOnThePage<blockType>();
    ExpectEveryNameOnThePage<hubDoorType>();
    ExpectEveryNameOnThePage<HubLockType>();
    ExpectEveryNameOnThePage<SkillType>();
    ExpectEveryNameOnThePage<QuonDeviceIdentifier>();
}

TEST(ContentFormatsPage, TheExampleMapLoadsWithoutErrorOrWarning) {
    const std::string& page = Page();
    // The first json block on the page is taken, so a block added above the example map would be
    // tested instead.
    const std::size_t start = page.find("```json\n");
    ASSERT_NE(start, std::string::npos) << "no example map";
    // 8 is the length of the opening fence: three backticks, "json" and the newline.
    const std::size_t body = start + 8;
    // Searching from body skips the opening fence. With no closing fence the count is huge and
    // substr stops at the end of the page.
    const std::string example = page.substr(body, page.find("```", body) - body);
    ContentErrors errors, warnings;
    // Warnings get a list of their own; the test fails on both lists.
    ErrorSink sink("docs/content-formats.md", errors, &warnings);
    const std::optional<Json> document = ParseJsonText(example, sink);
    ASSERT_TRUE(document) << errors.front().ToString();
    const Content& content = test::ShippedContent();
    const MapDescription map = ParseMapDescription(*document, content.Devices(), content.Notes(), sink);
    for (const ContentError& e : errors) ADD_FAILURE() << e.ToString();
    for (const ContentError& w : warnings) ADD_FAILURE() << w.ToString();
    EXPECT_EQ(map.name, "example");
    EXPECT_EQ(map.AllEntries().size(), 5u);
}

}  // namespace
}  // namespace quon
