/*
 * Builds the catalogue of notes from one document and answers lookups by ID and by droid kind. The
 * five lists are read first, each accepted note becoming a shared object held both by its list and
 * by the ID index. The droid kinds are then linked to notes through that index. Errors go to the
 * sink and reading goes on, so one pass can report many problems and the result may be incomplete
 * when the sink has errors.
 */
#include "content/note_catalogue.hpp"

#include <memory>
#include <string>

namespace quon {

NoteRef NoteCatalogue::Find(std::int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.first;
}

// The view points at the static list names, so it stays valid even after the catalogue is gone.
std::string_view NoteCatalogue::ListOf(std::int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? std::string_view{} : it->second.second;
}

NoteRef NoteCatalogue::DroidHelpFor(DroidType kind) const {
    auto it = droidHelpFor.find(kind);
    return it == droidHelpFor.end() ? nullptr : it->second;
}

// Only the ID is demanded. A note comes back even after errors, so a caller has to compare the
// sink's count before and after.
Note ParseNote(const Json& value, const std::string& pointer, ErrorSink& errors) {
    Note note;
    ObjectReader r(value, pointer, errors);
    r.GetRequired("ID", note.ID);
    r.GetText("ShortTitle", note.ShortTitle, kMaxNameChars);
    r.GetText("Title", note.Title, kMaxNameChars);
    r.GetText("Date", note.Date, kMaxNameChars);
    r.GetText("img", note.img, kMaxNameChars);
    r.GetText("deviceHelp", note.deviceHelp, kMaxNameChars);
    r.GetText("Text", note.Text, kMaxPageChars);
    r.GetText("rusTitle", note.rusTitle, kMaxNameChars);
    r.GetText("rusDate", note.rusDate, kMaxNameChars);
    r.GetText("rusText", note.rusText, kMaxPageChars);
    r.Get("specialRecord", note.specialRecord);
    r.Get("isDeviceHelp", note.isDeviceHelp);
    r.RejectUnknownKeys();
    return note;
}

NoteCatalogue ParseNoteCatalogue(const Json& document, ErrorSink& errors) {
    NoteCatalogue catalogue;
    ObjectReader root(document, "", errors);
    // The order must match kListNames, because one index picks both the name and the vector.
    std::array<std::vector<NoteRef>*, 5> lists{&catalogue.story, &catalogue.tovinNotes,
                                               &catalogue.deviceHelp, &catalogue.droidHelp,
                                               &catalogue.droidHelpAdd};
    std::map<std::int32_t, std::string> firstSeenAt;
    std::size_t notes = 0;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        const std::string_view listName = NoteCatalogue::kListNames[l];
        // Help pages are shown as ready-made panels; notes are shown as text.
        const bool helpList = listName != "story" && listName != "tovinNotes";
        const Json* array = root.Child(listName);
        if (array == nullptr) {
            continue;
        }
        const std::string listPointer = root.PointerOf(listName);
        if (!array->is_array()) {
            errors.Add(listPointer, "expected array, got " + DescribeJsonType(*array));
            continue;
        }
        for (std::size_t i = 0; i < array->size(); ++i) {
            const std::string pointer = ChildPointer(listPointer, i);
            // Entries are counted before they are parsed, so malformed ones use up the cap too.
            // The count keeps rising past it: entry 10001 is reported, and the first entry of a
            // later list makes 10002 and ends that list silently.
            if (++notes > NoteCatalogue::kMaxNotes) {
                // Said once, at the first note too many; the lists after it are not read.
                if (notes == NoteCatalogue::kMaxNotes + 1) {
                    errors.Add(pointer, "more than " + std::to_string(NoteCatalogue::kMaxNotes) +
                                            " notes in all lists, the most a catalogue holds");
                }
                break;
            }
            const std::size_t before = errors.Count();
            Note note = ParseNote((*array)[i], pointer, errors);
            if (errors.Count() != before) {
                continue;
            }
            // This check and the next report without skipping, so the note stays findable and a
            // droid kind linked to it brings no further error.
            if (note.isDeviceHelp != helpList) {
                errors.Add(ChildPointer(pointer, "isDeviceHelp"),
                           helpList ? "a help page must have isDeviceHelp true"
                                    : "a note must have isDeviceHelp false");
            }
            if (helpList && note.deviceHelp.empty()) {
                errors.Add(pointer, "a help page needs its deviceHelp panel template");
            }
            // The map spans all lists, as an ID may not repeat in another list either. A repeated
            // ID leaves the first note in place and drops the later one.
            auto [seen, fresh] = firstSeenAt.emplace(note.ID, pointer);
            if (!fresh) {
                errors.Add(ChildPointer(pointer, "ID"), "duplicate note ID " +
                                                            std::to_string(note.ID) + " (also at " +
                                                            seen->second + ")");
                continue;
            }
            auto shared = std::make_shared<const Note>(std::move(note));
            // The index copies the reference before the list takes it over by move; swapped, this
            // line would read an empty pointer.
            catalogue.byId_.emplace(shared->ID, std::make_pair(shared, listName));
            lists[l]->push_back(std::move(shared));
        }
    }
    // Has to follow the lists: until they are read, no ID resolves.
    if (const Json* kinds = root.Child("droidHelpFor")) {
        const std::string kindsPointer = root.PointerOf("droidHelpFor");
        ObjectReader byKind(*kinds, kindsPointer, errors);
        if (byKind.IsObject()) {
            for (const auto& [kindName, idValue] : kinds->items()) {
                const std::string pointer = ChildPointer(kindsPointer, kindName);
                byKind.Child(kindName);
                auto kind = EnumFromName<DroidType>(kindName);
                if (!kind) {
                    errors.Add(pointer, "unknown DroidType \"" + kindName + "\"");
                    continue;
                }
                std::int32_t id = 0;
                if (!ReadJsonValue(idValue, pointer, errors, id)) {
                    continue;
                }
                // An unknown ID has an empty list name and fails here as well, so the lookup below
                // cannot give null.
                if (catalogue.ListOf(id) != "droidHelp") {
                    errors.Add(pointer, "note " + std::to_string(id) + " is not a droidHelp page");
                    continue;
                }
                catalogue.droidHelpFor[*kind] = catalogue.Find(id);
            }
        }
    }
    root.RejectUnknownKeys();
    return catalogue;
}

}  // namespace quon
