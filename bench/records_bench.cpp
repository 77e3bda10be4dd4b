// Cost of opening the records viewer on the largest notes catalogue the loader takes: every
// note an author note the saved game lists, so the notes section holds all of them. Timed: the
// scene loaded with its first frames, the notes section opened, and the shown controls found
// as `quon flow` finds them after every token.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "content/content.hpp"
#include "content/note_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/records_viewer.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screen_scenes.hpp"

namespace {

using namespace quon;

std::unique_ptr<Game> LoadGame() {
    ContentErrors errors;
    GameOptions options;
    options.contentDir = QUON_SOURCE_DIR "/content";
    options.engine.screenSize = {1280, 720};
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    if (!game) {
        std::cerr << "records_bench: content does not load: " << (errors.empty() ? "" : errors.front().ToString()) << '\n';
        std::exit(1);
    }
    QuonLevelMapper& keeper = game->keeper();
    NoteCatalogue notes = game->content().Notes();
    notes.tovinNotes.clear();
    keeper.TovinNotesID.clear();
    for (std::size_t i = 0; i < NoteCatalogue::kMaxNotes; ++i) {
        Note note;
        note.ID = static_cast<std::int32_t>(1000 + i);
        note.Title = "Note " + std::to_string(i);
        note.Text = "The text of note " + std::to_string(i) + ".";
        notes.tovinNotes.push_back(std::make_shared<const Note>(std::move(note)));
        keeper.TovinNotesID.push_back(static_cast<std::int32_t>(1000 + i));
    }
    // The keeper reads its notes where they are: these outlive every game of the bench.
    static Content content;
    content = Content(std::move(notes), game->content().Devices());
    keeper.UseCatalogues(content, game->campaigns());
    return game;
}

void BM_OpenRecordsOnEveryNote(benchmark::State& state) {
    std::unique_ptr<Game> game = LoadGame();
    std::size_t shown = 0;
    for (auto _ : state) {
        game->engine().scenes().LoadScene(kRecordsScene);
        for (int i = 0; i < 3; ++i) game->engine().Frame(engine::Engine::kHeadlessDt);
        auto* viewer = game->engine().FindComponent<NinjaInfo>();
        if (viewer == nullptr) {
            state.SkipWithError("the records viewer did not open");
            return;
        }
        viewer->ShowTovinNotes();
        game->engine().Frame(engine::Engine::kHeadlessDt);
        shown = screens::ShownControls(game->engine()).size();
    }
    state.counters["notes"] = static_cast<double>(NoteCatalogue::kMaxNotes);
    state.counters["controls_shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_OpenRecordsOnEveryNote)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
