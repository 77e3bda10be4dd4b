// The mission's dialogs: the note reader, the device and droid help, the pick-up notice, and
// closing what is open.
#include "mission/mission_dialogs.hpp"

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/canvas_pieces.hpp"
#include "entities/droid.hpp"
#include "mission/dialog_pick_scheme.hpp"
#include "mission/event_table.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

// Outlasts kHelpPanelLifetime by 0.1, so a closed help page is destroyed shortly before its dialog
// hides.
constexpr float kCloseDelay = 0.6f;
constexpr float kHelpPanelLifetime = 0.5f;
constexpr float kOkFlashScale = 12;
constexpr float kOkFlashSeconds = 1;
constexpr float kNoteTextFont = 30;

// With passThrough set, the pointer goes through the dialog to what lies behind it. A dialog that
// is null or has no rect is ignored.
void PassPointer(engine::SceneObject* dialog, bool passes) {
    if (dialog != nullptr && dialog->rect) {
        dialog->rect->passThrough = passes;
    }
}

// A dialog that is running its closing delay is still active but counts as closed. A second
// Continue in that time does not close it again, and a new page may open in its place.
bool OpenAndNotClosing(const engine::SceneObject* dialog, engine::Engine& engine, engine::SequenceId closing) {
    return dialog != nullptr && dialog->activeSelf() && !engine.scheduler().IsRunning(closing);
}

using engine::RectTransform;
using engine::SceneObject;

// The map entry of the entity with this index, or null.
const DroidDescription* EntryOf(const MissionState& state, std::int32_t index) {
    // Null both for an index the state does not know and for an entity without a map entry, so
    // callers need a single check.
    const EntityState* entity = state.Find(index);
    return entity != nullptr ? state.SpecOf(*entity).description : nullptr;
}

// The note an event asks for: its entity's own, its device's help, or a story note.
NoteRef NoteFor(const MissionState& state, const TurnEvent& wanted) {
    // Matches by the id in the event's value. The entity's own note is tried first, then its
    // device's help, then the story notes, and the first match wins. Null comes back when none has
    // that id.
    const auto same = [&wanted](const NoteRef& note) { return note != nullptr && note->ID == wanted.value; };
    if (const DroidDescription* entry = EntryOf(state, wanted.entity)) {
        if (same(entry->note)) return entry->note;
        if (same(entry->ninjaDevice.deviceHelp)) return entry->ninjaDevice.deviceHelp;
    }
    for (const NoteRef& note : state.setup->storyNotes) {
        if (same(note)) return note;
    }
    return nullptr;
}

RectTransform OkAt() { return RectTransform::At({0.5f, 0}, {240, 90}, {0, 30}, {0.5f, 0}); }

// A dialog that dims the board, with its card and an OK control that runs Continue.
struct DialogParts {
    // References to objects the scene tree holds; the struct just hands them to the builder, which
    // stores their addresses in the dialog fields.
    SceneObject& dialog;
    SceneObject& card;
    SceneObject& ok;
};

// Used for the note and the droid help. The animation slot is filled here because opening these
// dialogs plays an appear clip on it. The dialog starts hidden.
DialogParts BlockingDialog(SceneObject& canvas, NinjaController& mission, std::string name, engine::Vec2 cardSize) {
    SceneObject& dialog = CanvasDimmer(canvas, std::move(name));
    dialog.animation.emplace();
    SceneObject& card = CanvasPanel(dialog, "card", RectTransform::At({0.5f, 0.5f}, cardSize));
    SceneObject& ok = CanvasAnswer(card, "ok", OkAt(), "OK", [&mission] { mission.ContinuePlay(); });
    dialog.SetActive(false);
    return {dialog, card, ok};
}

}  // namespace

// ---------------------------------------------------------------- widgets

void MissionDialogs::BuildHelpDialog(SceneObject& canvas) {
    SceneObject& help = CanvasDimmer(canvas, "DeviceHelpDialog");
    SceneObject& card = CanvasPanel(help, "card", RectTransform::At({0.5f, 0.5f}, {640, 760}));
    deviceHelpDialog = &help;
    SceneObject& page = CanvasWidget(card, "container", RectTransform::Stretch());
    // The page is 140 shorter than its card, 620 of 760, and is raised by 60. That leaves the
    // bottom free for the OK control, which reaches up to 30 + 90 = 120.
    page.rect->size = {0, -140};
    page.rect->position = {0, 60};
    deviceHelpDialogContainer = &page;
    // A local name for the controller, so that the callback refers to the controller itself and
    // does not depend on this object.
    NinjaController& mission = mission_;
    deviceHelpDialogOk = &CanvasAnswer(card, "ok", OkAt(), "OK", [&mission] { mission.ContinuePlay(); });
    help.SetActive(false);
}

void MissionDialogs::BuildPages(SceneObject& canvas) {
    const DialogParts note = BlockingDialog(canvas, mission_, "NoteDialog", {640, 900});
    noteDialog = &note.dialog;
    noteDialogTitle = &CanvasText(note.card, "title", RectTransform::At({0.5f, 1}, {580, 60}, {0, -30}, {0.5f, 1}), "",
                                  kCanvasCounterFont, engine::TextAlign::Center);
    noteDialogImage = &CanvasPanel(note.card, "image", RectTransform::At({0.5f, 1}, {300, 200}, {0, -100}, {0.5f, 1}));
    noteDialogText = &CanvasText(note.card, "text", RectTransform::At({0.5f, 1}, {580, 480}, {0, -320}, {0.5f, 1}), "",
                                 kCanvasCounterFont);
    noteOkButton = &note.ok;

    const DialogParts droidHelp = BlockingDialog(canvas, mission_, "DroidHelpDialog", {640, 760});
    droidHelpDialog = &droidHelp.dialog;
    droidHelpDialogImage = &CanvasPanel(droidHelp.card, "image", RectTransform::At({0.5f, 0.5f}, {560, 560}, {0, 60}));
    droidHelpDialogOk = &droidHelp.ok;

    // The spotlight help panel: the mission only ever hides it.
    helpDialog = &CanvasWidget(canvas, "HelpDialog", RectTransform::Stretch());
    shadowField = &CanvasWidget(canvas, "ShadowField", RectTransform::Stretch());
    shadowHole = &CanvasWidget(canvas, "ShadowHole", RectTransform::At({0.5f, 0.5f}, {200, 200}));
    for (SceneObject* part : {helpDialog, shadowField, shadowHole}) {
        part->SetActive(false);
    }
    // The panel has to be hit by the pointer for its button to receive the tap that hides it.
    helpDialog->rect->raycastTarget = true;
    helpDialog->AddComponent<engine::Button>().onClick.AddListener([this] { HideDroidHelp(); });
    // A tap beside the droid help's card closes it at once.
    droidHelp.dialog.AddComponent<engine::Button>().onClick.AddListener([this] { ResetDroidHelpDialog(); });

    SceneObject& notice =
        CanvasPanel(canvas, "DialogPickScheme", RectTransform::At({0.5f, 1}, {560, 150}, {0, -110}, {0.5f, 1}));
    notice.animation.emplace();
    auto& pick = notice.AddComponent<DialogPickScheme>();
    pick.controller = &mission_;
    // Points into the notice's own animation slot, which therefore has to be filled before this.
    pick.animator = &*notice.animation;
    pick.deviceImage = &CanvasWidget(notice, "deviceImage", RectTransform::At({0, 0.5f}, {110, 110}, {20, 0}, {0, 0.5f}),
                                     "icon_scheme");
    pick.descriptionDisplay =
        &CanvasText(notice, "description", RectTransform::At({0, 1}, {400, 50}, {145, -15}, {0, 1}), "", 26);
    pick.titleDisplay = &CanvasText(notice, "title", RectTransform::At({0, 1}, {400, 60}, {145, -70}, {0, 1}), "",
                                    kCanvasCounterFont);
    notice.SetActive(false);
    devicePickDialog = &pick;
}

// ---------------------------------------------------------------- events

void MissionDialogs::Listen(EventTable& on) {
    using Kind = TurnEvent::Kind;
    // A negative entity index means the event has no droid. Without a droid, or without help on
    // it, nothing opens and input stays as it was.
    on.On(Kind::helpWanted, [this](const TurnEvent& event) {
        const Droid* droid = event.entity >= 0 ? mission_.boardView.EntityView(event.entity) : nullptr;
        if (droid != nullptr && droid->droidHelp != nullptr) {
            DeviceHelpDialog(droid->droidHelp);
        }
    });
    on.On(Kind::noteWanted, [this](const TurnEvent& event) { NoteDialog(NoteFor(mission_.State(), event)); });
    on.On(Kind::deviceHelpWanted,
          [this](const TurnEvent& event) { DeviceHelpDialog(NoteFor(mission_.State(), event)); });
    on.On(Kind::droidHelpWanted, [this](const TurnEvent& event) {
        // The dialog opens first and its picture is set afterwards in the same call. If the entity
        // has no map entry, the picture from the last time stays.
        CallDroidHelpDialog();
        if (const DroidDescription* entry = EntryOf(mission_.State(), event.entity);
            entry != nullptr && droidHelpDialogImage != nullptr && droidHelpDialogImage->sprite) {
            droidHelpDialogImage->sprite->name = entry->droidHelpImage;
        }
    });
    on.On(Kind::pickedUp, [this](const TurnEvent& event) {
        if (const DroidDescription* entry = EntryOf(mission_.State(), event.entity)) {
            // The key card notice needs both the artifact type and a mapKey; a pick-up lacking
            // either is announced as a device with its scheme tier.
            if (entry->artifactType == ArtifactType::QuonMapKey && entry->mapKey) {
                MapUnblockedDialog(entry->mapKey->map);
            } else {
                MessageDialog(entry->ninjaDevice, entry->QuonSchemeTier);
            }
        }
    });
}

// ---------------------------------------------------------------- pages

bool MissionDialogs::DeviceHelpOpen() const {
    return OpenAndNotClosing(deviceHelpDialog, mission_.engine(), deviceHelpClosing_);
}

bool MissionDialogs::PickUpShown() const {
    return devicePickDialog != nullptr && devicePickDialog->object().activeSelf();
}

// Opens a help page or, if one is already up, queues it; ClosePages takes the queue from the
// front, so pages appear in the order they were asked for. Input is blocked in both cases.
void MissionDialogs::DeviceHelpDialog(const NoteRef& note) {
    mission_.inputBlocked = true;
    // Pages asked for in one turn come one after another, each after the last one's Continue.
    if (DeviceHelpOpen()) {
        waitingHelpPages_.push_back(note);
        return;
    }
    // Without this, a close still waiting out its delay would hide the page that is about to be
    // shown.
    StopClosing(deviceHelpDialog, deviceHelpClosing_);
    ShowHelpPanel(note);
    if (deviceHelpDialog != nullptr) {
        deviceHelpDialog->SetActive(true);
    }
}

// Fills the container from the template the note names. A null note, an empty name or an
// unregistered template leaves it empty. The previous panel must already be released, because
// helpNoteObject is overwritten.
void MissionDialogs::ShowHelpPanel(const NoteRef& note) {
    if (note != nullptr && !note->deviceHelp.empty() && deviceHelpDialogContainer != nullptr &&
        mission_.engine().templates().Has(note->deviceHelp)) {
        helpNoteObject = &mission_.engine().templates().Instantiate(note->deviceHelp, *deviceHelpDialogContainer);
        helpNoteObject->SetLocalPosition({0, 0, 0});
        helpNoteObject->SetLocalScale({1, 1, 1});
    }
}

bool MissionDialogs::NoteOpen() const { return OpenAndNotClosing(noteDialog, mission_.engine(), noteClosing_); }

bool MissionDialogs::DroidHelpOpen() const {
    return OpenAndNotClosing(droidHelpDialog, mission_.engine(), droidHelpClosing_);
}

void MissionDialogs::NoteDialog(const NoteRef& note) {
    // Leaves before input is blocked, so an event whose note was not found does not lock the board
    // behind a dialog that never appears.
    if (note == nullptr || noteDialog == nullptr) {
        return;
    }
    mission_.inputBlocked = true;
    StopClosing(noteDialog, noteClosing_);
    const engine::Color colour = note->specialRecord ? engine::Color::Yellow() : engine::Color::White();
    engine::SetText(noteDialogTitle, note->Title);
    // The date goes below the text after an empty line, in the same label, and so shares its
    // colour and size.
    engine::SetText(noteDialogText, note->Text + "\n\n" + note->Date);
    for (engine::SceneObject* label : {noteDialogTitle, noteDialogText}) {
        if (label != nullptr && label->text) {
            label->text->color = colour;
        }
    }
    if (noteDialogText != nullptr && noteDialogText->text) {
        noteDialogText->text->fontSize = kNoteTextFont;
    }
    if (noteDialogImage != nullptr && noteDialogImage->sprite) {
        noteDialogImage->sprite->name = note->img;
        // A note without a picture hides the sprite, so the image of an earlier note does not show
        // through.
        noteDialogImage->sprite->visible = !note->img.empty();
        // The picture keeps its own proportions inside its frame.
        noteDialogImage->sprite->preserveAspect = true;
    }
    noteDialog->SetActive(true);
    if (noteDialog->animation) {
        noteDialog->animation->Play("ndAppear");
    }
}

void MissionDialogs::CallDroidHelpDialog() {
    if (droidHelpDialog == nullptr) {
        return;
    }
    // Stops a close still under way, as the other dialogs do on opening, so its delayed hide
    // cannot take this one down.
    StopClosing(droidHelpDialog, droidHelpClosing_);
    droidHelpDialog->SetActive(true);
    mission_.inputBlocked = true;
    if (droidHelpDialog->animation) {
        droidHelpDialog->animation->Play("dhAppear");
    }
}

void MissionDialogs::ResetDroidHelpDialog() {
    // Hides the dialog directly, without the closing delay or the button flash that ClosePages
    // uses.
    engine::SetActive(droidHelpDialog, false);
    // Another dialog still up keeps the board closed to input.
    mission_.inputBlocked = NoteOpen() || DeviceHelpOpen() || mission_.State().leaveDialog || mission_.Failing();
}

void MissionDialogs::HideDroidHelp() {
    showHelp = false;
    engine::SetActive(helpDialog, false);
    engine::SetActive(shadowField, false);
    if (shadowHole != nullptr) {
        shadowHole->SetActive(false);
        // Back under the screen's canvas from whatever it spotlit: under the board a rebuild
        // would destroy it.
        if (auto* canvas = mission_.engine().FindComponent<engine::Canvas>()) {
            shadowHole->SetParent(canvas->object(), false);
        }
    }
}

void MissionDialogs::MessageDialog(const NinjaDevice& device, std::int32_t tier) {
    if (devicePickDialog != nullptr) {
        devicePickDialog->SetDevice(device, tier);
    }
}

void MissionDialogs::MapUnblockedDialog(std::int32_t map) {
    if (devicePickDialog != nullptr) {
        // Map 3 reads "Next hub Keycard #3".
        devicePickDialog->SetMapUnblockDialog("KEYCARD", "Next hub Keycard #" + std::to_string(map));
    }
}

// Takes down the pick-up notice and every open dialog in one call. The device help comes last
// because it may return early with its next page. This does not clear inputBlocked; it sets it
// again when a waiting page follows.
void MissionDialogs::ClosePages() {
    if (devicePickDialog != nullptr) {
        devicePickDialog->object().SetActive(false);
    }
    const auto close = [this](engine::SceneObject* dialog, engine::SceneObject* ok, engine::SequenceId& closing) {
        mission_.PlaySound("buttonClick", 1);
        if (ok != nullptr) {
            mission_.Flash(&NinjaPrefabs::BlueLongButton, *ok, kOkFlashScale, kOkFlashSeconds, true);
        }
        // The id is kept so that the dialog counts as closed from now on and StopClosing can call
        // the hide off if it is opened again.
        closing = mission_.StartSequence(CloseDialogPaused(dialog));
    };
    if (NoteOpen()) {
        close(noteDialog, noteOkButton, noteClosing_);
    }
    if (DroidHelpOpen()) {
        close(droidHelpDialog, droidHelpDialogOk, droidHelpClosing_);
    }
    if (DeviceHelpOpen()) {
        mission_.PlaySound("buttonClick", 1);
        if (deviceHelpDialogOk != nullptr) {
            mission_.Flash(&NinjaPrefabs::BlueLongButton, *deviceHelpDialogOk, kOkFlashScale, kOkFlashSeconds, true);
        }
        if (!waitingHelpPages_.empty()) {
            // The dialog stays up; the next page takes the closed one's place at once.
            if (helpNoteObject != nullptr) {
                // Destroyed without a delay, unlike at the final close, because the next page goes
                // into the same container right away.
                helpNoteObject->Destroy();
                helpNoteObject = nullptr;
            }
            // Copied out before the pop, which destroys the queue's own element.
            const NoteRef next = waitingHelpPages_.front();
            waitingHelpPages_.pop_front();
            mission_.inputBlocked = true;
            ShowHelpPanel(next);
            return;
        }
        // With no page waiting, the dialog hides after 0.6 while its panel is given 0.5. The
        // pointer is dropped at once, so the next page starts from an empty slot.
        deviceHelpClosing_ = mission_.StartSequence(CloseDialogPaused(deviceHelpDialog));
        if (helpNoteObject != nullptr) {
            helpNoteObject->Destroy(kHelpPanelLifetime);
            helpNoteObject = nullptr;
        }
    }
}

// The dialog hides a moment after its answer, but the board has the pointer back at once.
engine::Sequence MissionDialogs::CloseDialogPaused(engine::SceneObject* dialog) {
    PassPointer(dialog, true);
    co_await engine::Wait(kCloseDelay);
    if (dialog != nullptr) {
        dialog->SetActive(false);
        // Undone once the dialog is hidden, so that it catches the pointer again the next time it
        // opens.
        PassPointer(dialog, false);
    }
}

// To be called before a dialog is shown. Stopping the sequence skips its last steps, so the
// pointer setting is restored here; otherwise the reopened dialog would let taps through to the
// board.
void MissionDialogs::StopClosing(engine::SceneObject* dialog, engine::SequenceId& closing) {
    mission_.StopSequence(closing);
    closing = 0;
    PassPointer(dialog, false);
}

}  // namespace quon
