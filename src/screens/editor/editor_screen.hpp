#pragma once

// The map editor's screen: the board at the mission's scale in the mission's looks, a palette of
// everything the editor places, and a side panel with the selection's properties (only those its
// kind has) or the map's own fields, undo and redo, the save and the live proof. Every edit goes
// to the session's MapEditor and the board is drawn again from its map; the scene holds no map
// of its own.
//
//   a palette entry, then a cell     places it there (or drag the entry onto the cell)
//   a cell                           selects what stands there; an empty one the map itself
//   drag from a cell                 moves what stands there; dropped off the board, removes it
//   Ctrl+Z, Ctrl+Y, Ctrl+S           undo, redo, save; Delete removes the selection
//   P                                test play: the map as a mission, back here when it is left

#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/live_proof.hpp"
#include "editor/map_editor.hpp"
#include "editor/map_save.hpp"
#include "engine/scene_object.hpp"
#include "rules/mission_state.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

class NinjaPrefabs;
struct EditorLayout;

class MapEditorScreen : public screens::ScreenState {
public:
    // The longest the live proof searches after an edit, and how far it looks ahead.
    static constexpr ProofBounds kProofBounds{std::chrono::milliseconds(4000), 200};
    static constexpr double kSolutionStepSeconds = 0.4;

    engine::SceneObject* canvas = nullptr;
    const EditorLayout* layout = nullptr;  // the window's shape's
    engine::SceneObject* board = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* title = nullptr;
    engine::SceneObject* proofText = nullptr;
    engine::SceneObject* notice = nullptr;
    engine::SceneObject* shade = nullptr;
    engine::SceneObject* playButton = nullptr;
    std::vector<engine::SceneObject*> paletteButtons;
    NinjaPrefabs* prefabs = nullptr;

    nlohmann::ordered_json DumpScreen() const override;

    // What the controls do.
    void PickBrush(std::size_t entry);  // the palette's entry, again to put it down
    void PressCell(std::int32_t x, std::int32_t y);
    void DropOn(std::optional<std::size_t> brush, std::optional<std::pair<std::int32_t, std::int32_t>> from,
                engine::Vec2 screen);
    void Undo();
    void Redo();
    void Save();
    void RemoveSelected();
    void PlaySolution();
    // Plays the map as it stands as a mission (P); its way out comes back to the editor.
    void TestPlay();
    void Back();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Selection {
        enum class Kind : std::uint8_t { map, hero, exit, entity };
        Kind kind = Kind::map;
        std::int32_t index = 0;
        bool operator==(const Selection&) const = default;
    };
    struct ProofJob {
        MapDescription map;
        std::vector<NinjaDevice> devices;
        LiveProof answer;
        std::atomic<bool> done{false};
    };
    // What the board shows in a cell: a picture, and what a press there selects.
    struct Piece {
        std::int32_t x = 0, y = 0;
        std::string sprite;
        std::string loot;  // the picture of what a container gives, over it
        bool facesLeft = false;
        Selection selects;
    };

    MapEditor& Editor() const;
    // After every edit, undo or redo: the board, the panel and a new proof.
    void Edited(const EditResult& result);
    void DrawBoard();
    void DrawPanel();
    void DrawMapFields(float& y);
    void DrawProperties(const DroidDescription& entity, float& y);
    // A row of the panel: its caption and value, and the buttons that step it.
    void PanelRow(float& y, const std::string& name, const std::string& text,
                  std::function<void(int)> step);
    void TextRow(float& y, MapField field, const std::string& value);
    std::vector<Piece> Pieces() const;
    std::optional<std::pair<std::int32_t, std::int32_t>> CellAt(engine::Vec2 screen) const;
    std::optional<Selection> TopAt(std::int32_t x, std::int32_t y) const;
    void StepProperty(const DroidDescription& entity, EntityProperty property, int step);
    void StepMapField(MapField field, int step);
    void BeginText(MapField field, const std::string& value);
    void EndText(bool keep);
    void UpdateText();
    void Prove();
    void CancelProof();
    void UpdateProof();
    void ShowProof();  // the proof's line and the play button
    void StopSolution();
    void UpdateSolution();
    std::string ProofLine() const;

    Selection selected_;
    std::optional<std::size_t> brush_;
    float cell_ = 0;
    engine::Vec2 boardTopLeft_{};
    engine::SceneObject* rows_ = nullptr;
    std::vector<std::pair<std::string, std::string>> shownRows_;  // the panel's rows, for the dump
    // The map field being typed into, what it holds so far, and the label showing it.
    std::optional<MapField> typing_;
    std::string draft_;
    engine::SceneObject* draftLabel_ = nullptr;
    SaveResult lastSave_;
    std::optional<std::string> savedTo_;
    std::vector<CellWarning> warnings_;
    // The live proof: the job searching now, and the last answer with the map it is for.
    std::shared_ptr<ProofJob> job_;
    std::jthread search_;
    std::shared_ptr<ProofJob> answer_;
    std::string notAMap_;  // the loader's first refusal of the map as it stands
    // The par run playing on the board: the mission it plays, and the next command.
    std::optional<MissionState> playing_;
    std::size_t playStep_ = 0;
    double nextStepAt_ = 0;
    bool leaving_ = false;
};

void BuildMapEditorScene(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
