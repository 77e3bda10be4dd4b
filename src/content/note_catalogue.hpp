#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/level_types.hpp"
#include "content/note.hpp"

namespace quon {

// Every authored note, in the lists the game looks them up in. IDs are unique over all lists.
struct NoteCatalogue {
    std::vector<NoteRef> story;         // story notes, in story order
    std::vector<NoteRef> tovinNotes;    // author notes found in note terminals
    std::vector<NoteRef> deviceHelp;    // device help pages
    std::vector<NoteRef> droidHelp;     // droid help pages met in missions
    std::vector<NoteRef> droidHelpAdd;  // droid help pages the records viewer always lists
    std::map<DroidType, NoteRef> droidHelpFor;  // one-time help of an entity kind

    NoteRef Find(std::int32_t id) const;
    // Which list holds the note with this ID ("story", "tovinNotes", ...), or empty.
    std::string_view ListOf(std::int32_t id) const;
    // The help page an entity kind shows once per player, or null.
    NoteRef DroidHelpFor(DroidType kind) const;

    // The most notes the five lists hold together: every one can be an entry of the records
    // viewer's list at once.
    static constexpr std::size_t kMaxNotes = 10000;

    static constexpr std::array<std::string_view, 5> kListNames{
        "story", "tovinNotes", "deviceHelp", "droidHelp", "droidHelpAdd"};

private:
    friend NoteCatalogue ParseNoteCatalogue(const Json& document, ErrorSink& errors);
    std::map<std::int32_t, std::pair<NoteRef, std::string_view>> byId_;
};

// notes.json: an object with the five lists (arrays of Note objects) and "droidHelpFor",
// an object from DroidType name to note ID.
NoteCatalogue ParseNoteCatalogue(const Json& document, ErrorSink& errors);

// One Note object; the keys are the field names of Note.
Note ParseNote(const Json& value, const std::string& pointer, ErrorSink& errors);

}  // namespace quon
