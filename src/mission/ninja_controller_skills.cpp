// The looks of the button skills that the turn's events ask for: a mass freeze over its rows,
// a phase-door jump at both ends, and the mark of a cell searched in vain.

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

constexpr float kFreezeBombDepth = 0.4f;
constexpr float kFreezeBombSeconds = 1.0f;
constexpr float kPhaseDoorDepth = 1.6f + 0.01f;
constexpr float kPhaseDoorSeconds = 1.0f;
constexpr float kPhaseDoorArrival = 0.3f;

engine::Vec3 TowardViewer(engine::Vec3 p, float depth) {
    p.z -= depth;
    return p;
}

}  // namespace

void NinjaController::ShowBandFrozen(const TurnEvent& band) {
    if (ninjaPrefabs == nullptr || !engine().templates().Has(ninjaPrefabs->freezeBomb)) {
        return;
    }
    // Both bounds are inclusive: columns 0 to 4 on rows 2 to 3 give 5 times 2, or 10 bombs. A
    // reversed range gives none.
    for (std::int32_t y = band.fromY; y <= band.y; ++y) {
        for (std::int32_t x = band.fromX; x <= band.x; ++x) {
            const engine::Vec3 at = TowardViewer(TileWorldPosition(x, y), kFreezeBombDepth);
            engine().templates().Instantiate(ninjaPrefabs->freezeBomb, object(), at).Destroy(kFreezeBombSeconds);
        }
    }
}

engine::Sequence NinjaController::PhaseDoorVFXDelay(engine::Vec3 from, engine::Vec3 to) {
    if (ninjaPrefabs == nullptr || !engine().templates().Has(ninjaPrefabs->phaseDoor)) {
        co_return;
    }
    const std::uint64_t generation = loadGeneration_;
    auto blink = [this](engine::Vec3 at) {
        engine().templates().Instantiate(ninjaPrefabs->phaseDoor, object(), TowardViewer(at, kPhaseDoorDepth))
            .Destroy(kPhaseDoorSeconds);
    };
    blink(from);
    // The second blink comes 0.3 seconds later, while the first still has 0.7 of its second to
    // run. If the board was rebuilt in between, it is left out.
    co_await engine::Wait(kPhaseDoorArrival);
    if (generation == loadGeneration_) {
        blink(to);
    }
}

void NinjaController::OpenNotSecretTile(std::int32_t x, std::int32_t y) {
    if (ninjaPrefabs == nullptr || ninjaPrefabs->holeNoSecret.empty()) {
        return;
    }
    // AddMarker may return null, and only real markers are listed.
    if (engine::SceneObject* mark = AddMarker(ninjaPrefabs->holeNoSecret.front(), x, y, "noSecret")) {
        noSecrets.push_back(mark);
    }
}

}  // namespace quon
