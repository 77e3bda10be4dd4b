/*
 * Turns presses, drags and keys into edits of the map held by the editor session, and draws that
 * map as a board of pressable cells. Board edits and undo or redo go through Edited(), which shows
 * a refusal or else redraws the board and panel and starts a new proof. The proof searches for a
 * solution, on a worker thread where those are allowed, and Update() collects its result each
 * frame. A found solution can be played step by step on the same board. While it plays, playing_
 * relies on answer_, so playback must stop before the answer is dropped.
 */
#include "screens/editor/editor_screen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/content.hpp"
#include "content/enum_names.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "entities/board_looks.hpp"
#include "mission/mission_scene.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/custom_maps.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"
#include "rules/mission_setup.hpp"
#include "screens/editor/editor_parts.hpp"
#include "screens/editor/editor_session.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

// The mission shows a cell about this large on this canvas; a board too big for the area is
// drawn smaller.
constexpr float kMissionCell = 110;
constexpr float kPieceScale = 0.9f;
constexpr double kLeaveDelay = 0.4;

std::string CellName(std::int32_t x, std::int32_t y) { return "cell " + std::to_string(x) + "." + std::to_string(y); }

}  // namespace

// Looked up afresh on each call, because the map belongs to the engine's session and not to this
// screen. That is how the map outlives a test play, which leaves the scene and comes back.
MapEditor& MapEditorScreen::Editor() const {
    const QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    return EditorSession::Of(engine()).Editor(keeper.content());
}

// The first drawing also sets cell_ and boardTopLeft_, which CellAt() needs before it can turn a
// drop into a cell.
void MapEditorScreen::Start() {
    DrawBoard();
    DrawPanel();
    Prove();
}

// A search may still be running on its thread; it is stopped and joined here rather than left to
// run on after the screen has gone.
void MapEditorScreen::OnDestroy() { CancelProof(); }

// The proof and the playback move on even while a field is being typed in. The shortcuts come
// after the typing check, so a typed "p" or a Backspace doesn't start a test play or drop the
// selection.
void MapEditorScreen::Update() {
    UpdateProof();
    UpdateSolution();
    if (typing_) {
        UpdateText();
        return;
    }
    const engine::InputSnapshot& keys = input();
    const bool control = keys.KeyHeld(engine::Key::Control);
    if (control && keys.KeyPressed(engine::Key::Z)) Undo();
    if (control && keys.KeyPressed(engine::Key::Y)) Redo();
    if (control && keys.KeyPressed(engine::Key::S)) Save();
    if (keys.KeyPressed(engine::Key::Delete)) RemoveSelected();
    // Excludes Control, so that Control+P doesn't start a test play.
    if (!control && keys.KeyPressed(engine::Key::P)) TestPlay();
    // Each press undoes one layer: first the brush in hand, then the selection, and only with
    // neither does it leave the screen.
    if (keys.KeyPressed(engine::Key::Escape) || keys.KeyPressed(engine::Key::Backspace)) {
        if (brush_) {
            // Picking the entry already in hand puts it down, so this clears the brush and
            // restores its button's look.
            PickBrush(*brush_);
        } else if (selected_.kind != Selection::Kind::map) {
            selected_ = {};
            DrawBoard();
            DrawPanel();
        } else {
            Back();
        }
    }
}

// ---------------------------------------------------------------- the controls

void MapEditorScreen::PickBrush(std::size_t entry) {
    EndText(true);
    StopSolution();
    // A second pick of the same entry clears the brush: with 3 in hand, picking 3 leaves none and
    // picking 5 leaves 5. An empty brush_ never equals an entry.
    brush_ = brush_ == entry ? std::nullopt : std::optional(entry);
    // The entry in hand takes the main action's picture, as the strongest control on the screen.
    for (std::size_t i = 0; i < paletteButtons.size(); ++i) {
        // Button i stands for entry i of Palette(), so the buttons must be kept in the palette's
        // order.
        if (!paletteButtons[i]->sprite) continue;
        paletteButtons[i]->sprite->name = brush_ == i ? "button_main" : screens::kPanelSprite;
        paletteButtons[i]->sprite->tint = brush_ == i ? engine::Color::White() : screens::look::kButton;
    }
}

// With a brush in hand a press places its entry; without one it selects what lies on the cell. The
// solution stops first, so that the press acts on the edited map and not on the pieces of the
// running mission.
void MapEditorScreen::PressCell(std::int32_t x, std::int32_t y) {
    EndText(true);
    StopSolution();
    if (brush_) {
        const PaletteEntry& entry = Palette()[*brush_];
        std::int32_t placed = -1;
        const EditResult result = Editor().Place(entry.what, x, y, &placed);
        // An EditResult holds the refusal's text, so an empty one means success. The new piece is
        // selected before Edited() redraws, and a refused placement keeps the old selection.
        if (!result) {
            if (std::holds_alternative<HeroStart>(entry.what)) selected_ = {Selection::Kind::hero, 0};
            else if (std::holds_alternative<ExitCell>(entry.what)) selected_ = {Selection::Kind::exit, 0};
            else selected_ = {Selection::Kind::entity, placed};
        }
        Edited(result);
        return;
    }
    // A cell with nothing on it falls back to the default selection.
    selected_ = TopAt(x, y).value_or(Selection{});
    DrawBoard();
    DrawPanel();
}

// Ends a drag that began either on a palette entry (brush) or on a board cell (from). A palette
// entry dropped off the board does nothing, while an entity dragged off the board is removed.
void MapEditorScreen::DropOn(std::optional<std::size_t> brush, std::optional<std::pair<std::int32_t, std::int32_t>> from,
                             Vec2 screen) {
    if (!brush && !from) return;
    EndText(true);
    StopSolution();
    const std::optional<std::pair<std::int32_t, std::int32_t>> to = CellAt(screen);
    if (brush) {
        if (!to) return;
        // PressCell() places whatever brush_ holds, so the dragged entry is lent to it for one
        // call and the brush in hand is put back after. Setting brush_ directly, not through
        // PickBrush(), leaves the palette buttons as they look.
        const std::optional<std::size_t> kept = brush_;
        brush_ = *brush;
        PressCell(to->first, to->second);
        brush_ = kept;
        return;
    }
    // Read after StopSolution(), so the piece found is the edited map's and not one the playback
    // had moved.
    const std::optional<Selection> what = TopAt(from->first, from->second);
    if (!what) return;
    MapEditor& editor = Editor();
    if (!to) {
        if (what->kind != Selection::Kind::entity) {
            screens::ShowNotice(notice, "Every map has a hero's start and an exit: move them instead");
            return;
        }
        // Cleared first, so the redraw in Edited() doesn't look for an entry that is gone; the
        // index to remove is still held in what.
        selected_ = {};
        Edited(editor.Remove(what->index));
        return;
    }
    selected_ = *what;
    // The hero and the exit are moved by placing them again, and entities by their index. TopAt()
    // finds only exits, entities and heroes, so the map case does nothing.
    switch (what->kind) {
        case Selection::Kind::hero: Edited(editor.Place(HeroStart{}, to->first, to->second)); break;
        case Selection::Kind::exit: Edited(editor.Place(ExitCell{}, to->first, to->second)); break;
        case Selection::Kind::entity: Edited(editor.Move(what->index, to->first, to->second)); break;
        case Selection::Kind::map: break;
    }
}

void MapEditorScreen::Undo() {
    EndText(true);
    // The empty result passes as a successful edit, so the step is redrawn and proved like one.
    // With nothing to undo, no redraw or proof is started.
    if (Editor().Undo()) Edited(std::nullopt);
}

void MapEditorScreen::Redo() {
    EndText(true);
    if (Editor().Redo()) Edited(std::nullopt);
}

void MapEditorScreen::RemoveSelected() {
    EndText(true);
    if (selected_.kind != Selection::Kind::entity) return;
    // Copied out because the next line clears the selection it comes from.
    const std::int32_t index = selected_.index;
    selected_ = {};
    Edited(Editor().Remove(index));
}

void MapEditorScreen::Save() {
    EndText(true);
    const QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    // The warnings are taken over even when the save fails, so their marks appear on the board
    // either way. savedTo_ is set only when there are no errors.
    lastSave_ = SaveToMapsFolder(engine().dataFolder(), Editor().Map(), keeper.content());
    warnings_ = lastSave_.warnings;
    savedTo_.reset();
    std::string text;
    if (!lastSave_.errors.empty()) {
        text = "Not saved: " + lastSave_.errors.front().ToString();
        // The first error is spelled out and the rest are counted: three errors end in "(and 2
        // more)".
        if (lastSave_.errors.size() > 1) text += " (and " + std::to_string(lastSave_.errors.size() - 1) + " more)";
    } else {
        savedTo_ = std::string(kCustomMapsFolder) + "/" + Editor().Map().name + ".json";
        text = "Saved as " + *savedTo_;
    }
    if (!warnings_.empty()) {
        text += "\n" + std::to_string(warnings_.size()) + (warnings_.size() == 1 ? " warning: " : " warnings, first: ") +
                warnings_.front().warning.ToString();
    }
    screens::ShowNotice(notice, text);
    DrawBoard();
    DrawPanel();
}

void MapEditorScreen::TestPlay() {
    EndText(true);
    // Leaving takes kLeaveDelay to happen, and in that time a second press must not start another
    // departure.
    if (leaving_) return;
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    const SaveResult check = CheckMap(Editor().Map(), keeper.content(), Editor().Map().name + ".json");
    if (!check.loaded) {
        screens::ShowNotice(notice, "Not playable yet: " +
                                        (check.errors.empty() ? std::string("the loader refuses it") : check.errors.front().ToString()));
        return;
    }
    // Played as the player's own maps are, with the devices equipped now; the editor's map stays
    // in the session, and the mission's way out comes back here.
    keeper.SetCustomMap(*check.loaded, kMapEditorScene);
    // Set only once the map has passed its check, so a refused map leaves the screen usable.
    leaving_ = true;
    screens::LeaveFor(*this, shade, std::string(kMissionScene), kLeaveDelay);
}

// Works as a switch: a press during playback stops it. Otherwise it needs a finished proof with a
// run that isn't empty.
void MapEditorScreen::PlaySolution() {
    EndText(true);
    if (playing_) {
        StopSolution();
        return;
    }
    if (answer_ == nullptr || answer_->answer.parRun.empty()) return;
    // Built from the map and devices the proof itself used, since the run's commands were found
    // for exactly those.
    playing_ = NewMission(MakeMissionSetup(answer_->map, answer_->devices, {}));
    playStep_ = 0;
    // The first command waits one full step, so the starting position is seen before anything
    // moves.
    nextStepAt_ = time().realTime() + kSolutionStepSeconds;
    brush_.reset();
    DrawBoard();
    DrawPanel();
}

void MapEditorScreen::Back() {
    EndText(true);
    if (leaving_) return;
    leaving_ = true;
    screens::LeaveFor(*this, shade, kStartMenuScene, kLeaveDelay);
}

// ---------------------------------------------------------------- edits

void MapEditorScreen::Edited(const EditResult& result) {
    // A refused edit changes only the notice; the board, the warnings and the running proof stay
    // as they are.
    if (result) {
        screens::ShowNotice(notice, *result);
        return;
    }
    screens::ShowNotice(notice, "");
    // The warnings and the saved path describe the last save, which the edited map no longer
    // matches.
    warnings_.clear();
    savedTo_.reset();
    // Must come before Prove(), which drops answer_: Pieces() reads the map through answer_ as
    // long as playing_ is set.
    StopSolution();
    const MapDescription& map = Editor().Map();
    // An undo or redo may have taken away the selected entry, so the selection is checked against
    // the map as it is now.
    if (selected_.kind == Selection::Kind::entity && map.FindEntry(selected_.index) == nullptr) selected_ = {};
    DrawBoard();
    DrawPanel();
    Prove();
}

// ---------------------------------------------------------------- the board

std::vector<MapEditorScreen::Piece> MapEditorScreen::Pieces() const {
    // The order of the list matters: the exit first, then the entities, then the hero, as TopAt()
    // takes the last match. During playback, positions and facing come from the mission's state
    // and the pictures from the proved map's entries.
    const MapDescription& map = playing_ ? answer_->map : Editor().Map();
    std::vector<Piece> pieces;
    pieces.push_back({map.ExitX, map.ExitY, "exit_" + std::string(looks::RoomName(map._tileType)), "", false,
                      {Selection::Kind::exit, 0}});
    if (playing_) {
        for (const EntityState& entity : playing_->entities) {
            const DroidDescription* entry = map.FindEntry(entity.index);
            // An entity with no entry in the map has no description to choose a picture from, so
            // it isn't drawn.
            if (entry == nullptr) continue;
            pieces.push_back({entity.values.XPos, entity.values.YPos, EntitySprite(*entry), LootSprite(*entry),
                              !entity.values.lookRight, {Selection::Kind::entity, entity.index}});
        }
        pieces.push_back({playing_->heroX, playing_->heroY, "hero", "", !playing_->heroLookRight, {Selection::Kind::hero, 0}});
        return pieces;
    }
    for (const DroidDescription* entry : map.AllEntries()) {
        pieces.push_back({entry->xpos, entry->ypos, EntitySprite(*entry), LootSprite(*entry), !entry->lookR,
                          {Selection::Kind::entity, entry->index}});
    }
    pieces.push_back({map.heroXPos, map.heroYPos, "hero", "", !map.heroLookR, {Selection::Kind::hero, 0}});
    return pieces;
}

// The last piece on the cell wins: a hero standing on the exit is the one found. Gives nothing for
// an empty cell.
std::optional<MapEditorScreen::Selection> MapEditorScreen::TopAt(std::int32_t x, std::int32_t y) const {
    std::optional<Selection> top;
    for (const Piece& piece : Pieces()) {
        if (piece.x == x && piece.y == y) top = piece.selects;
    }
    return top;
}

// Canvas y grows upwards and rows grow downwards, so y is measured down from the board's top. With
// 110 cells and the top left at (390, 850), the point (620, 700) gives 230 / 110 and 150 / 110,
// which is cell 2.1.
std::optional<std::pair<std::int32_t, std::int32_t>> MapEditorScreen::CellAt(Vec2 screen) const {
    const auto* area = canvas->GetComponent<engine::Canvas>();
    if (area == nullptr || cell_ <= 0) return std::nullopt;
    const Vec2 p = area->ScreenToCanvas(screen);
    const auto x = static_cast<std::int32_t>(std::floor((p.x - boardTopLeft_.x) / cell_));
    const auto y = static_cast<std::int32_t>(std::floor((boardTopLeft_.y - p.y) / cell_));
    const MapDescription& map = Editor().Map();
    // The left and top edges are tested on the point, the right and bottom on the cell; a point
    // exactly on the right edge gives x equal to XSize and is off the board.
    if (p.x < boardTopLeft_.x || p.y > boardTopLeft_.y || x >= map.XSize || y >= map.YSize) return std::nullopt;
    return std::pair(x, y);
}

// Rebuilds the whole board from the map, the selection, the warnings and any playback. Callers
// change that state first and then draw.
void MapEditorScreen::DrawBoard() {
    for (const auto& child : board->children()) child->Destroy();
    const MapDescription& map = Editor().Map();
    const EditorLayout& area = *layout;
    // The smallest of three sizes wins. In landscape the area is 1000 by 830: an 8x5 map could
    // have cells of 125 but stops at 110, while a 12x10 map gets 83 from its height. The max with
    // 1 prevents division by zero for an empty map.
    cell_ = std::min({kMissionCell, (area.boardRight - area.boardLeft) / static_cast<float>(std::max(map.XSize, 1)),
                      (area.boardTop - area.boardBottom) / static_cast<float>(std::max(map.YSize, 1))});
    const float boardWidth = cell_ * static_cast<float>(map.XSize);
    const float boardHeight = cell_ * static_cast<float>(map.YSize);
    // Centres the board in its area: 8x5 at 110 is 880 by 550, so its top left is (390, 850) in
    // landscape.
    boardTopLeft_ = {(area.boardLeft + area.boardRight - boardWidth) / 2, (area.boardBottom + area.boardTop + boardHeight) / 2};
    engine::SetText(title, "Map editor: " + map.DisplayTitle() + "  " + std::to_string(map.XSize) + "x" +
                               std::to_string(map.YSize));

    const std::vector<std::string>& floors = prefabs->PlainTiles(map._tileType);
    std::vector<Piece> pieces = Pieces();
    // The floor lies under every cell, so a floor piece two or three cells long covers them all.
    SceneObject& floorLayer = screens::Widget(*board, "floor", RectTransform::Stretch());
    // The position is the rectangle's lower left corner, hence y + 1: with the top left at (390,
    // 850), cell 2.1 starts at (610, 630).
    auto cellRect = [&](std::int32_t x, std::int32_t y, std::int32_t cellsWide) {
        return RectTransform::At({0, 0}, {cell_ * static_cast<float>(cellsWide), cell_},
                                 {boardTopLeft_.x + cell_ * static_cast<float>(x), boardTopLeft_.y - cell_ * static_cast<float>(y + 1)},
                                 {0, 0});
    };
    // The cells drawn now: the last drawing's, of the same names, go only at the frame's end.
    std::vector<SceneObject*> cells;
    std::vector<SceneObject*> plainFloors;
    const auto count = static_cast<std::size_t>(map.XSize) * static_cast<std::size_t>(map.YSize);
    cells.reserve(count);
    plainFloors.reserve(count);
    for (std::int32_t y = 0; y < map.YSize; ++y) {
        for (std::int32_t x = 0; x < map.XSize; ++x) {
            // The floor varies as the mission's does, but the same on every drawing.
            const std::string floor = floors.empty() ? std::string() : floors[static_cast<std::size_t>(x * 7 + y * 3) % floors.size()];
            SceneObject& plain = screens::Widget(floorLayer, "floor", cellRect(x, y, 1), floor);
            if (plain.sprite) plain.sprite->preserveAspect = false;
            plainFloors.push_back(&plain);
            SceneObject& cell = screens::Widget(*board, CellName(x, y), cellRect(x, y, 1));
            cells.push_back(&cell);
            screens::MakeControl(cell, CellName(x, y), [this, x, y] { PressCell(x, y); });
            auto& drag = cell.AddComponent<engine::PointerEvents>();
            // The drag reports to the cell it began on, so x and y are the source; the target is
            // worked out from where the pointer was let go.
            drag.onEndDrag.AddListener([this, x, y](const engine::PointerEventData& data) {
                DropOn(std::nullopt, std::pair(x, y), data.position);
            });
            screens::Widget(cell, "frame", RectTransform::Stretch(), "outer_tile").sprite->preserveAspect = false;
        }
    }
    // Row by row, the order in which the loops above filled both lists: on a board 8 wide, cell
    // 2.1 is number 10.
    auto indexOf = [&map](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(map.XSize) + static_cast<std::size_t>(x);
    };
    // Each replacement is x, y, variant and width in cells.
    for (const auto& replace : map.tileReplaces) {
        const auto x = static_cast<std::int32_t>(replace[0]);
        const auto y = static_cast<std::int32_t>(replace[1]);
        const auto variant = static_cast<std::int32_t>(replace[2]);
        const auto width = static_cast<std::int32_t>(replace[3]);
        const auto* set = prefabs->FloorPieces(map._tileType, width);
        // A piece must have a known picture and fit wholly in its row, or the loop below would
        // index outside the cells: at x 6 with width 3 it needs 9 columns, so a board 8 wide skips
        // it.
        if (set == nullptr || variant < 0 || variant >= static_cast<std::int32_t>(set->size()) || x < 0 || y < 0 ||
            y >= map.YSize || x + width > map.XSize) {
            continue;
        }
        // As the mission lays it: the cells' own floor and frame give way to the piece.
        for (std::int32_t c = x; c < x + width; ++c) {
            plainFloors[indexOf(c, y)]->SetActive(false);
            engine::SetActive(cells[indexOf(c, y)]->FindChild("frame"), false);
        }
        screens::Widget(floorLayer, "floorPiece", cellRect(x, y, width), (*set)[static_cast<std::size_t>(variant)])
            .sprite->preserveAspect = false;
    }
    // Null outside the board, so a piece, mark or warning with such a position is skipped.
    auto cellObject = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < map.XSize && y < map.YSize ? cells[indexOf(x, y)] : nullptr;
    };
    for (const Piece& piece : pieces) {
        SceneObject* cell = cellObject(piece.x, piece.y);
        if (cell == nullptr) continue;
        if (piece.selects == selected_ && !playing_) {
            screens::Panel(*cell, "selected", RectTransform::Stretch(), screens::look::kGold);
        }
        SceneObject& look =
            screens::Widget(*cell, "piece", RectTransform::At({0.5f, 0.5f}, {cell_ * kPieceScale, cell_ * kPieceScale}), piece.sprite);
        look.sprite->flipX = piece.facesLeft;
        if (!piece.loot.empty()) {
            screens::Widget(look, "loot", RectTransform::At({0.5f, 1}, {cell_ * 0.45f, cell_ * 0.45f}, {0, -cell_ * 0.2f}), piece.loot);
        }
    }
    // Each key and the door it opens carry the mission's key mark and lock in their link's colour.
    prefabs->ResetPrefabs();
    // No marks during playback: they are placed by the map's own positions, while the pieces are
    // drawn where the mission has them.
    for (const KeyTileConnection& link : playing_ ? std::vector<KeyTileConnection>{} : map.keyTileConnections) {
        const DroidDescription* key = map.FindEntry(link.key);
        const DroidDescription* door = map.FindEntry(link.tile);
        if (key == nullptr || door == nullptr) continue;
        // Read once for both ends, so key and door share it. The colour moves on only after a
        // complete link; one with a missing end uses none up.
        const engine::Color colour = prefabs->GetKeyColorColor();
        auto mark = [&](const DroidDescription& at, const std::string& sprite, Vec2 corner) {
            SceneObject* cell = cellObject(at.xpos, at.ypos);
            if (cell == nullptr) return;
            // Pushes the mark's centre in from its corner. In a cell of 110 that is 22 each way,
            // and the mark is 39.6 wide, so it stays just inside.
            const Vec2 inward{corner.x > 0 ? -cell_ * 0.2f : cell_ * 0.2f, -cell_ * 0.2f};
            screens::Widget(*cell, "link", RectTransform::At(corner, {cell_ * 0.36f, cell_ * 0.36f}, inward), sprite)
                .sprite->tint = colour;
        };
        mark(*key, prefabs->GetKeyColorDroid(), {0, 1});
        mark(*door, prefabs->GetKeyColor(), {0, 1});
        prefabs->IncrementKeyColor();
    }
    for (const CellWarning& warning : warnings_) {
        // A warning tied to no cell gets no mark here.
        if (!warning.cell) continue;
        if (SceneObject* cell = cellObject(warning.cell->first, warning.cell->second)) {
            screens::Label(*cell, "warning", RectTransform::At({1, 1}, {cell_ * 0.45f, cell_ * 0.45f}, {-cell_ * 0.2f, -cell_ * 0.2f}),
                           "!", cell_ * 0.4f, engine::TextAlign::Center, screens::look::kGold);
        }
    }
}

// ---------------------------------------------------------------- the live proof

void MapEditorScreen::Prove() {
    // The old search answers for an earlier map, so it is stopped and its answer dropped before
    // the new check. A map the loader refuses starts no search, and its first error becomes the
    // proof line.
    CancelProof();
    answer_.reset();
    const QuonLevelMapper& keeper = QuonLevelMapper::Create(engine());
    SaveResult check = CheckMap(Editor().Map(), keeper.content(), Editor().Map().name + ".json");
    if (!check.loaded) {
        notAMap_ = check.errors.empty() ? std::string("the loader refuses it") : check.errors.front().ToString();
        ShowProof();
        return;
    }
    notAMap_.clear();
    auto job = std::make_shared<ProofJob>();
    // The job owns its map and devices, so the worker never reads the editor's map, which may
    // change while it searches.
    job->map = std::move(*check.loaded);
    job->devices = keeper.devicesToLoad;
    if (!engine().backgroundThreads()) {
        // Headless runs stay one deterministic sequence.
        job->answer = ProveMap(job->map, job->devices, kProofBounds);
        answer_ = std::move(job);
    } else {
        job_ = job;
        // The thread holds its own share of the job. The answer is written before done is set with
        // release, and UpdateProof() reads done with acquire, so once it sees true the whole
        // answer is visible to it.
        search_ = std::jthread([job](std::stop_token stop) {
            job->answer = ProveMap(job->map, job->devices, kProofBounds, stop);
            job->done.store(true, std::memory_order_release);
        });
    }
    ShowProof();
}

// Assigning an empty jthread joins the old one, so this waits until ProveMap() returns. The stop
// request keeps that short only as far as the search heeds it. The result is thrown away even if
// it was just finished.
void MapEditorScreen::CancelProof() {
    if (job_ == nullptr) return;
    search_.request_stop();
    search_ = {};
    job_.reset();
}

void MapEditorScreen::UpdateProof() {
    if (job_ == nullptr || !job_->done.load(std::memory_order_acquire)) return;
    search_ = {};
    // job_ must be empty before ShowProof(), because ProofLine() reports "still searching" as long
    // as there is a job.
    answer_ = std::move(job_);
    job_.reset();
    // Only the proof's own widgets: the panel's rows stay, so a press on one in flight lands.
    ShowProof();
}

void MapEditorScreen::ShowProof() {
    engine::SetText(proofText, ProofLine());
    if (playButton == nullptr) return;
    screens::SetCaption(playButton, playing_ ? "STOP" : "PLAY SOLUTION");
    if (auto* button = playButton->GetComponent<engine::Button>()) {
        // During playback the button stays usable, as it is then the way to stop; otherwise it
        // needs a run to play.
        button->interactable = playing_ || (answer_ != nullptr && !answer_->answer.parRun.empty());
    }
}

// A refused map comes first, as it has no search at all; then a search under way, and last the
// answer.
std::string MapEditorScreen::ProofLine() const {
    if (!notAMap_.empty()) return "Not a map yet: " + notAMap_;
    if (job_ != nullptr || answer_ == nullptr) return "still searching";
    return answer_->answer.Text();
}

void MapEditorScreen::StopSolution() {
    // Most controls call this first, so without a playback it must cost no redraw. The answer is
    // kept, and the solution can be played again from its start.
    if (!playing_) return;
    playing_.reset();
    DrawBoard();
    DrawPanel();
}

void MapEditorScreen::UpdateSolution() {
    if (!playing_ || time().realTime() < nextStepAt_) return;
    const std::vector<MissionCommand>& run = answer_->answer.parRun;
    // After the last command the final position stays on the board until the playback is stopped.
    if (playStep_ >= run.size()) return;
    Apply(*playing_, run[playStep_++]);
    // Counted from the time the step was due, not from now, so late frames don't slow the run.
    // After a long frame the overdue steps follow one per frame.
    nextStepAt_ += kSolutionStepSeconds;
    DrawBoard();
    DrawPanel();
}

// ---------------------------------------------------------------- the dump

nlohmann::ordered_json MapEditorScreen::DumpScreen() const {
    using Dump = nlohmann::ordered_json;
    const MapEditor& editor = Editor();
    const MapDescription& map = editor.Map();
    Dump entities = Dump::array();
    for (const DroidDescription* entry : map.AllEntries()) {
        entities.push_back({{"index", entry->index}, {"kind", EnumLabel(entry->droidType)}, {"cell", {entry->xpos, entry->ypos}}});
    }
    Dump dump;
    dump["map"] = {{"name", map.name},
                   {"title", map.title},
                   {"description", map.description},
                   {"complexity", map.complexity},
                   {"floor", EnumLabel(map._tileType)},
                   {"size", {map.XSize, map.YSize}},
                   {"hero", {map.heroXPos, map.heroYPos}},
                   {"exit", {map.ExitX, map.ExitY}},
                   {"entities", std::move(entities)}};
    switch (selected_.kind) {
        case Selection::Kind::map: dump["selected"] = "map"; break;
        case Selection::Kind::hero: dump["selected"] = "hero"; break;
        case Selection::Kind::exit: dump["selected"] = "exit"; break;
        // An entity is given by its index, a number, where the other selections are words.
        case Selection::Kind::entity: dump["selected"] = selected_.index; break;
    }
    dump["brush"] = brush_ ? Dump(Palette()[*brush_].control) : Dump(nullptr);
    Dump rows = Dump::array();
    for (const auto& [name, value] : shownRows_) rows.push_back({{"name", name}, {"value", value}});
    dump["rows"] = std::move(rows);
    dump["typing"] = typing_ ? Dump(FieldName(*typing_)) : Dump(nullptr);
    dump["canUndo"] = editor.CanUndo();
    dump["canRedo"] = editor.CanRedo();
    dump["proof"] = ProofLine();
    // The step is the number of commands already applied: after three of twelve it reads step 3 of
    // 12.
    dump["solution"] = playing_ ? Dump({{"step", playStep_}, {"of", answer_->answer.parRun.size()}}) : Dump(nullptr);
    dump["saved"] = savedTo_ ? Dump(*savedTo_) : Dump(nullptr);
    dump["notice"] = screens::NoticeDump(notice);
    Dump warnings = Dump::array();
    for (const CellWarning& warning : warnings_) {
        warnings.push_back({{"warning", warning.warning.ToString()},
                            {"cell", warning.cell ? Dump({warning.cell->first, warning.cell->second}) : Dump(nullptr)}});
    }
    dump["warnings"] = std::move(warnings);
    return dump;
}

// ---------------------------------------------------------------- the scene

void BuildMapEditorScene(engine::Engine& engine, SceneObject& root) {
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    screens::Widget(canvas, "Background", screens::BackdropRect(portrait), "story_back");
    // Start() draws through the pointers set below, so all of them must be in place by the time it
    // runs.
    MapEditorScreen& screen = canvas.AddComponent<MapEditorScreen>();
    screen.canvas = &canvas;
    // Both layouts are constants that live as long as the program, so the screen can keep a plain
    // pointer. The choice is made once, when the scene is built.
    screen.layout = portrait ? &kPortraitEditor : &kLandscapeEditor;
    screen.prefabs = &root.AddChild("Prefabs").AddComponent<NinjaPrefabs>();
    screen.board = &screens::Widget(canvas, "Board", RectTransform::Stretch());
    screen.title = &screens::Label(canvas, "Title", screen.layout->title, "",
                                   screens::look::kBodyFont, engine::TextAlign::Center, screens::look::kText);
    BuildPalette(canvas, screen);
    BuildPanel(canvas, screen);
    screen.notice = &screens::Notice(canvas, "notice", screen.layout->notice);
    screen.shade = &screens::AddShade(canvas);
}

}  // namespace quon
