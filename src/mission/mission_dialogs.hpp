#pragma once

#include <cstdint>
#include <deque>

#include "content/note.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class DialogPickScheme;
class EventTable;
class NinjaController;
struct NinjaDevice;

// The pages over the board: the note reader, the device help with the pages waiting behind
// the one shown, the droid help and its spotlight, and the pick-up notice. It owns their scene
// objects, which it builds; a page that blocks the board blocks the mission's input until it is closed.
class MissionDialogs {
public:
    explicit MissionDialogs(NinjaController& mission) : mission_(mission) {}

    // --- Built by Build* (each may be absent in a scene without them) ---
    engine::SceneObject* noteDialog = nullptr;
    engine::SceneObject* noteDialogTitle = nullptr;
    engine::SceneObject* noteDialogText = nullptr;
    engine::SceneObject* noteDialogImage = nullptr;
    engine::SceneObject* noteOkButton = nullptr;
    engine::SceneObject* droidHelpDialog = nullptr;
    engine::SceneObject* droidHelpDialogImage = nullptr;
    engine::SceneObject* droidHelpDialogOk = nullptr;
    engine::SceneObject* helpDialog = nullptr;
    engine::SceneObject* shadowField = nullptr;
    engine::SceneObject* shadowHole = nullptr;
    DialogPickScheme* devicePickDialog = nullptr;
    engine::SceneObject* deviceHelpDialog = nullptr;
    engine::SceneObject* deviceHelpDialogContainer = nullptr;
    engine::SceneObject* helpNoteObject = nullptr;  // the help page shown
    engine::SceneObject* deviceHelpDialogOk = nullptr;
    bool showHelp = false;  // the droid help's spotlight; every release clears it

    // The help dialog dims the board; its page fills the card above the OK button.
    void BuildHelpDialog(engine::SceneObject& canvas);
    // The note reader, the droid help with its spotlight, and the pick-up notice.
    void BuildPages(engine::SceneObject& canvas);

    // Its handlers for the events that ask for a page or the pick-up notice.
    void Listen(EventTable& on);

    // Blocks input and shows a device or droid help page, or queues it behind the one shown.
    void DeviceHelpDialog(const NoteRef& note);
    // The help page is up and not already closing.
    bool DeviceHelpOpen() const;
    // Blocks input and shows a note: title, text with its date, picture.
    void NoteDialog(const NoteRef& note);
    bool NoteOpen() const;
    // Blocks input and shows the droid help dialog; the caller sets its picture.
    void CallDroidHelpDialog();
    bool DroidHelpOpen() const;
    void ResetDroidHelpDialog();
    void HideDroidHelp();
    bool PickUpShown() const;
    // The pick-up notice for a scheme part or a hub key card (it does not block input).
    void MessageDialog(const NinjaDevice& device, std::int32_t tier);
    void MapUnblockedDialog(std::int32_t map);
    // Closes the notice and each open page, or shows the next help page waiting.
    void ClosePages();

    // The dialog hides a moment after its answer, but the board has the pointer back at once.
    engine::Sequence CloseDialogPaused(engine::SceneObject* dialog);
    // A dialog opened again while its last close is pending stays open and takes the pointer.
    void StopClosing(engine::SceneObject* dialog, engine::SequenceId& closing);

private:
    // Puts a note's help panel into the help dialog as the page shown.
    void ShowHelpPanel(const NoteRef& note);

    NinjaController& mission_;
    std::deque<NoteRef> waitingHelpPages_;  // asked for while another page was up
    engine::SequenceId deviceHelpClosing_ = 0;
    engine::SequenceId noteClosing_ = 0;
    engine::SequenceId droidHelpClosing_ = 0;
};

}  // namespace quon
