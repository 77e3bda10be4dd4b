/*
 * Runs the turn counter, the restart button and the hint over the mission board. BuildMissionAids
 * lays out the widgets and puts the component on the controller's object; from then on Update
 * refreshes the count, reads the H key and follows a search. AskHint copies the state into a job
 * that a thread solves, Update picks up the finished answer, and Show turns it into a line of
 * text, a marker and a lit skill button. The copied states are compared with the live one, so a
 * change on the board cancels the search or hides the hint.
 */
#include "mission/mission_aids.hpp"

#include <utility>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "mission/canvas_pieces.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

constexpr float kAidFont = 26;
constexpr float kHintFont = 30;
constexpr float kMarkerScale = 1.2f;

// Rows count downwards, so up is -1: rightUp from (4, 7) leads to (5, 6). No direction gives no
// offset.
constexpr std::pair<std::int32_t, std::int32_t> StepOffset(MoveDir dir) {
    switch (dir) {
        case MoveDir::right: return {1, 0};
        case MoveDir::left: return {-1, 0};
        case MoveDir::up: return {0, -1};
        case MoveDir::down: return {0, 1};
        case MoveDir::rightUp: return {1, -1};
        case MoveDir::leftUp: return {-1, -1};
        case MoveDir::rightDown: return {1, 1};
        case MoveDir::leftDown: return {-1, 1};
        case MoveDir::none: break;
    }
    return {0, 0};
}

SceneObject& AidButton(SceneObject& canvas, std::string name, RectTransform rect, const char* caption,
                       std::function<void()> pressed) {
    SceneObject& button = CanvasPanel(canvas, std::move(name), rect);
    engine::SetText(&CanvasLabel(button, "label", RectTransform::Stretch(), kAidFont), caption);
    button.AddComponent<engine::Button>().onClick.AddListener(std::move(pressed));
    return button;
}

// Goes from the bar slot to a device index and from there to the device's name. Either index out
// of range yields "a skill", so the hint's sentence still reads.
std::string SkillName(const MissionState& state, std::int32_t slot) {
    const auto& access = state.setup->skillBar.access;
    if (slot < 0 || static_cast<std::size_t>(slot) >= access.size()) return "a skill";
    const std::int32_t device = access[static_cast<std::size_t>(slot)].device;
    const auto& devices = state.setup->devices;
    if (device < 0 || static_cast<std::size_t>(device) >= devices.size()) return "a skill";
    return devices[static_cast<std::size_t>(device)].Name;
}

}  // namespace

// The state must be the one the hint was found for, since a step is told relative to the hero's
// cell: hero at (3, 4) and direction up mark (3, 3).
ShownHint DescribeHint(const MissionState& state, const Hint& hint) {
    ShownHint shown;
    // A move status without commands counts as no way out. A stopped search has its own text,
    // because running out of time does not show that no way exists.
    if (hint.status != Hint::Status::move || hint.commands.empty()) {
        shown.text = hint.status == Hint::Status::stopped ? "No hint found in time" : MissionAids::kNoWayOut;
        return shown;
    }
    const MissionCommand& first = hint.commands.front();
    using Kind = MissionCommand::Kind;
    switch (first.kind) {
        case Kind::step: {
            const auto [dx, dy] = StepOffset(first.dir);
            shown.cell = {state.heroX + dx, state.heroY + dy};
            shown.text = "Hint: step to the marked cell";
            break;
        }
        case Kind::tap:
            shown.cell = {first.x, first.y};
            shown.text = "Hint: step to the marked cell";
            break;
        case Kind::skip: shown.text = "Hint: skip a turn"; break;
        case Kind::leave:
            shown.cell = {state.setup->map.ExitX, state.setup->map.ExitY};
            shown.text = "Hint: leave through the exit";
            break;
        case Kind::skill: {
            // The skill command carries its bar slot in x, counted from 0, while the text names
            // keys from 1: slot 0 reads "(key 1)".
            shown.skill = first.x;
            shown.text = "Hint: press " + SkillName(state, first.x) + " (key " + std::to_string(first.x + 1) + ")";
            // A tap directly after the skill is the cell it is aimed at, so both are told in one
            // hint. Without one, the hint names the button alone.
            if (hint.commands.size() > 1 && hint.commands[1].kind == Kind::tap) {
                shown.cell = {hint.commands[1].x, hint.commands[1].y};
                shown.text += ", then the marked cell";
            }
            break;
        }
        case Kind::none:
        case Kind::restart:
        case Kind::rewind:
        case Kind::yes:
        case Kind::no: shown.text = MissionAids::kNoWayOut; break;
    }
    return shown;
}

// Needs a controller; Restart and AskHint test it for null before they call this.
bool MissionAids::Idle() const {
    const MissionState& state = controller->State();
    return state.setup != nullptr && !controller->inputBlocked && !controller->PageShown() && !state.leaveDialog &&
           !state.failed && !state.left;
}

void MissionAids::Restart() {
    if (controller == nullptr || !Idle()) return;
    // Comes before the command, so that no search thread, marker or lit button is left from the
    // attempt being given up.
    Cancel();
    controller->ApplyCommand(MissionCommand::Restart());
    if (controller->State().failed) {
        // At once: the player asked for it, no failure is shown.
        controller->LoadMap1();
        if (controller->boardRebuilt) {
            controller->boardRebuilt();
        }
    }
}

void MissionAids::AskHint() {
    if (controller == nullptr || !Idle() || job_ != nullptr || shown_) return;
    // Shared with the thread, whose lambda holds its own reference. The search works on the copy
    // in the job and does not read the live state, which the game goes on changing.
    auto job = std::make_shared<Job>();
    job->from = controller->State();
    if (!engine().backgroundThreads()) {
        // Headless runs stay one deterministic sequence.
        Show(NextMove(job->from, SolveOptions{}));
        return;
    }
    job_ = job;
    askedAt_ = time().realTime();
    engine::SetText(hintText, "Looking for a way out...");
    engine::SetActive(hintText, true);
    search_ = std::jthread([job](std::stop_token stop) {
        job->answer = NextMove(job->from, SolveOptions{}, stop);
        // Pairs with the acquire in Update: once done is seen as true, the answer written before
        // it can be read in full.
        job->done.store(true, std::memory_order_release);
    });
}

void MissionAids::Update() {
    if (controller == nullptr) return;
    UpdateTurns();
    if (input().KeyPressed(engine::Key::H)) {
        AskHint();
    }
    const MissionState& now = controller->State();
    if (job_ != nullptr) {
        // Tested before done, so an answer that finished just as the board changed is dropped and
        // not shown.
        if (!(now == job_->from)) {
            Cancel();  // a move since the question: its answer would be for another board
        } else if (job_->done.load(std::memory_order_acquire)) {
            // The local pointer keeps the answer alive while job_ and the thread are cleared, so
            // Searching is already false when the hint appears. Clearing search_ joins a thread
            // that has set done and is about to end.
            const std::shared_ptr<Job> job = std::move(job_);
            job_ = nullptr;
            search_ = {};
            Show(job->answer);
        } else if (time().realTime() - askedAt_ > kHintSeconds) {
            // The job is kept: what NextMove returns after the stop is shown by the branch above
            // on a later update. Asking again in the meantime has no further effect.
            search_.request_stop();
        }
    }
    if (shown_ && shownFor_ && !(now == *shownFor_)) {
        Hide();
    }
}

void MissionAids::Show(const Hint& hint) {
    // Takes down an earlier hint first. Otherwise a button still lit would have its gold saved as
    // the tint to restore.
    Hide();
    const MissionState& state = controller->State();
    shown_ = DescribeHint(state, hint);
    shownFor_ = state;
    engine::SetText(hintText, shown_->text);
    engine::SetActive(hintText, true);
    if (shown_->cell && controller->ninjaPrefabs != nullptr &&
        engine().templates().Has(controller->ninjaPrefabs->pathTile)) {
        // On the scene's root, not the board: a rebuild destroys the board's pieces.
        SceneObject& root = controller->object().parent() != nullptr ? *controller->object().parent() : controller->object();
        marker_ = &engine().templates().Instantiate(controller->ninjaPrefabs->pathTile, root);
        marker_->SetName("hintMarker");
        // The tile's position is local to the board, but the marker hangs outside it, so the point
        // is converted to world space. The extra 0.01 of depth and the higher sorting order put it
        // over an ordinary step marker on the same cell.
        engine::Vec3 p = controller->boardView.TileLocalPosition(shown_->cell->first, shown_->cell->second);
        p.z -= looks::kMarkerDepth + 0.01f;
        marker_->SetPosition(controller->object().TransformPoint(p));
        marker_->SetLocalScale({kMarkerScale, kMarkerScale, 1});
        if (marker_->sprite) {
            marker_->sprite->tint = kCanvasGold;
            marker_->sprite->sortingOrder = looks::kStepMarkerOrder + 1;
        }
    }
    // A negative slot becomes a huge number in the cast and fails this test like one past the end.
    if (shown_->skill && static_cast<std::size_t>(*shown_->skill) < controller->skillBar.accessSkillButtons.size()) {
        litButton_ = controller->skillBar.accessSkillButtons[static_cast<std::size_t>(*shown_->skill)];
        if (litButton_ != nullptr && litButton_->sprite) {
            litTint_ = litButton_->sprite->tint;
            litButton_->sprite->tint = kCanvasGold;
        } else {
            litButton_ = nullptr;
        }
    }
}

void MissionAids::Hide() {
    shown_.reset();
    shownFor_.reset();
    if (marker_ != nullptr) {
        marker_->Destroy();
        marker_ = nullptr;
    }
    if (litButton_ != nullptr) {
        // The bar is drawn anew on a rebuild: only a button still in it gets its tint back.
        for (SceneObject* button : controller->skillBar.accessSkillButtons) {
            // The kept pointer is compared but not followed, since its button may be gone after a
            // rebuild; the sprite is reached through the bar's current entry.
            if (button == litButton_ && button->sprite) button->sprite->tint = litTint_;
        }
        litButton_ = nullptr;
    }
    engine::SetActive(hintText, false);
}

void MissionAids::Cancel() {
    // Assigning an empty jthread requests the stop and joins, so the game's thread waits here
    // until NextMove returns.
    search_ = {};  // asks the search to stop and waits for it
    job_ = nullptr;
    Hide();
}

// Ends the search as Cancel does but leaves out Hide, so no widget or marker is touched while the
// scene is being taken down.
void MissionAids::OnDestroy() {
    search_ = {};
    job_ = nullptr;
}

void MissionAids::UpdateTurns() {
    if (turnsLabel == nullptr || controller->State().setup == nullptr) return;
    const std::int32_t turns = controller->State().stepStorage.steps;
    const std::optional<std::int32_t> par = controller->State().setup->map.Par();
    // Three steps on a map with par 12 read "Turn 3 / par 12"; a map without a par shows "Turn 3".
    engine::SetText(turnsLabel, "Turn " + std::to_string(turns) + (par ? " / par " + std::to_string(*par) : ""));
}

// The button callbacks refer to the component itself, not to a local, so they stay valid after
// this returns for as long as the component lives.
MissionAids& BuildMissionAids(SceneObject& canvas, NinjaController& controller) {
    auto& aids = controller.object().AddComponent<MissionAids>();
    aids.controller = &controller;
    // A thin row over the bottom strip, in the margin the view keeps under the board's last
    // row: the turns at the left, the aids' buttons at the right. The hint's line, while one is
    // shown, reads under the counters.
    // The turn count is as wide as "Turn 199 / par 99" needs, still clear of the buttons in a
    // portrait window and of the board in a landscape one.
    SceneObject& turns = CanvasPanel(canvas, "TurnsPanel", RectTransform::At({0, 0}, {290, 40}, {10, 98}, {0, 0}));
    aids.turnsLabel = &CanvasLabel(turns, "turnsLabel", RectTransform::Stretch(), kAidFont);
    aids.restartButton = &AidButton(canvas, "RestartButton", RectTransform::At({1, 0}, {140, 40}, {-10, 98}, {1, 0}),
                                    "RESTART", [&aids] { aids.Restart(); });
    // The offset leaves a gap of 8: the restart button ends at -10 and is 140 wide, so it starts
    // at -150, and this one ends at -158.
    aids.hintButton = &AidButton(canvas, "HintButton", RectTransform::At({1, 0}, {100, 40}, {-158, 98}, {1, 0}),
                                 "HINT", [&aids] { aids.AskHint(); });
    SceneObject& hint = CanvasLabel(canvas, "hintText", RectTransform::At({0.5f, 1}, {700, 44}, {0, -84}, {0.5f, 1}),
                             kHintFont);
    hint.text->color = kCanvasGold;
    hint.SetActive(false);
    aids.hintText = &hint;
    return aids;
}

}  // namespace quon
