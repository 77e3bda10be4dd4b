// Every skill type's view row, one each: its looks, what its events play on the board and its
// keys in the mission dump.

#include "mission/skill_views.hpp"

#include <string>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "mission/board_view.hpp"
#include "mission/event_table.hpp"
#include "mission/hero_status.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/skill_effects.hpp"
#include "mission/turn_effects.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TemplateRegistry;
using Kind = TurnEvent::Kind;

// Ties each skill type to its optional hooks through one constant table, kViews. The exported
// functions walk the table and call the hooks that are set: first to register templates, then to
// subscribe to turn events, and on demand to write dump values. The event handlers instantiate the
// registered templates by the names in NinjaPrefabs, or switch displays that the hero status owns.
// They hold the mission and the board by reference, so both must outlive the event table's use of
// them.
constexpr float kReflexX = 0.52f;  // world units from the shield's centre: on its rim
constexpr float kShieldPitch = 2.0f;
constexpr float kPhaseDoorPitch = 1.2f;
constexpr float kFreezeBombDepth = 0.4f;
constexpr float kFreezeBombSeconds = 1.0f;
constexpr float kPhaseDoorDepth = 1.6f + 0.01f;
constexpr float kPhaseDoorSeconds = 1.0f;
constexpr float kPhaseDoorArrival = 0.3f;

// A smaller z is nearer the viewer: a point at z 0 with depth 0.4 comes back at -0.4. The point is
// a copy, so the caller's stays as it was.
engine::Vec3 TowardViewer(engine::Vec3 p, float depth) {
    p.z -= depth;
    return p;
}

// Builds the shield with both reflexes as its children and stores them in the NinjaShield
// component, so code holding the shield can reach them without a search by name.
SceneObject& Shield(SceneObject& parent) {
    SceneObject& shield = Mark(std::string(kShieldTemplate), "shield", looks::kHeroOverlayOrder)(parent);
    NinjaShield& looks = shield.AddComponent<NinjaShield>();
    // `side` is -1 or 1, which puts the reflex at x -0.52 or 0.52 in the shield's own space, so it
    // moves with the shield. Both start hidden.
    auto reflex = [&shield](const char* name, const char* sprite, float side) {
        SceneObject& r = Mark(name, sprite, looks::kHeroOverlayOrder)(shield);
        r.SetLocalPosition({side * kReflexX, 0, 0});
        r.SetActive(false);
        return &r;
    };
    looks.LeftReflex = reflex("LeftReflex", "shield_reflex_left", -1);
    looks.RightReflex = reflex("RightReflex", "shield_reflex", 1);
    return shield;
}

void MassFreezeLooks(TemplateRegistry& templates) {
    templates.Register(std::string(kFreezeBombTemplate),
                       Sparks(std::string(kFreezeBombTemplate), Color::FromHex("#aee8ff"), 40));
}
// Registers the function itself, not a Mark builder as for the search mark, because the shield
// needs a component and children too.
void ShieldLooks(TemplateRegistry& templates) { templates.Register(std::string(kShieldTemplate), Shield); }
void SearchLooks(TemplateRegistry& templates) {
    templates.Register(std::string(kNoSecretTemplate),
                       Mark(std::string(kNoSecretTemplate), "hole_no_secret", looks::kStepMarkerOrder));
}
void PhaseDoorLooks(TemplateRegistry& templates) {
    templates.Register(std::string(kPhaseDoorTemplate),
                       Sparks(std::string(kPhaseDoorTemplate), Color::FromHex("#b07ae0"), 90));
}

// A mass freeze over its rows.
void ListenMassFreeze(EventTable& on, NinjaController& mission, BoardView& board) {
    on.On(Kind::bandFrozen, [&mission, &board](const TurnEvent& band) {
        if (mission.ninjaPrefabs == nullptr || !mission.engine().templates().Has(mission.ninjaPrefabs->freezeBomb)) {
            return;
        }
        // Both bounds are included: rows 2 to 3 and columns 0 to 4 give 2 times 5, ten bursts. A
        // range whose end lies before its start draws nothing.
        for (std::int32_t y = band.fromY; y <= band.y; ++y) {
            for (std::int32_t x = band.fromX; x <= band.x; ++x) {
                const engine::Vec3 at = TowardViewer(board.TileWorldPosition(x, y), kFreezeBombDepth);
                // No pointer is kept, since each burst is set to destroy itself after a second.
                mission.engine().templates().Instantiate(mission.ninjaPrefabs->freezeBomb, mission.object(), at)
                    .Destroy(kFreezeBombSeconds);
            }
        }
    });
}

// The handler only switches the shield on; hiding it is not done here. The unused board parameter
// is there because every Listen hook in the table has the same signature.
void ListenShield(EventTable& on, NinjaController& mission, BoardView&) {
    on.On(Kind::shieldRaised, [&mission](const TurnEvent&) {
        mission.PlaySound("shield", kShieldPitch);
        engine::SetActive(mission.heroStatus.shield, true);
    });
}

void ListenCompass(EventTable& on, NinjaController& mission, BoardView&) {
    on.On(Kind::compassShown, [&mission](const TurnEvent& shown) { mission.heroStatus.ShowCompass(shown); });
}

// The mark of a cell searched in vain.
void ListenSearch(EventTable& on, NinjaController& mission, BoardView& board) {
    on.On(Kind::nothingFound, [&mission, &board](const TurnEvent& event) {
        // holeNoSecret is a list and its first name is used, so the empty check has to come before
        // front().
        if (mission.ninjaPrefabs == nullptr || mission.ninjaPrefabs->holeNoSecret.empty()) {
            return;
        }
        // AddMarker may give null, and only real marks go into the board's list.
        if (SceneObject* mark = board.AddMarker(mission.ninjaPrefabs->holeNoSecret.front(), event.x, event.y, "noSecret")) {
            board.noSecrets.push_back(mark);
        }
    });
}

// A jump blinks where it starts and, a moment later, where it lands.
engine::Sequence PhaseDoorBlinks(NinjaController& mission, engine::Vec3 from, engine::Vec3 to) {
    // The two points are passed by value and so survive the wait, but the mission is a reference
    // and must outlive the sequence.
    if (mission.ninjaPrefabs == nullptr || !mission.engine().templates().Has(mission.ninjaPrefabs->phaseDoor)) {
        co_return;
    }
    // If the board is loaded again within the 0.3 seconds, the landing blink is skipped, as its
    // point belongs to the earlier board. Otherwise the two overlap: the first lasts from 0 to 1.0
    // seconds, the second from 0.3 to 1.3.
    const std::uint64_t generation = mission.LoadGeneration();
    auto blink = [&mission](engine::Vec3 at) {
        mission.engine().templates()
            .Instantiate(mission.ninjaPrefabs->phaseDoor, mission.object(), TowardViewer(at, kPhaseDoorDepth))
            .Destroy(kPhaseDoorSeconds);
    };
    blink(from);
    co_await engine::Wait(kPhaseDoorArrival);
    if (generation == mission.LoadGeneration()) {
        blink(to);
    }
}

void ListenPhaseDoor(EventTable& on, NinjaController& mission, BoardView& board) {
    on.On(Kind::targetChosen, [&mission, &board](const TurnEvent& event) {
        // Without the flag the event makes no sound and no blink here. The cells are turned into
        // world points before the sequence starts, so it needs no board.
        if (event.flag) {
            mission.PlaySound("phaseDoor", kPhaseDoorPitch);
            mission.StartSequence(PhaseDoorBlinks(mission, board.TileWorldPosition(event.fromX, event.fromY),
                                                  board.TileWorldPosition(event.x, event.y)));
        }
    });
}

// The key is written in either case: a missing needle counts as false, just like a hidden one.
void DumpCompass(const NinjaController& controller, nlohmann::ordered_json& dump) {
    const SceneObject* needle = controller.heroStatus.compass;
    dump["compass"] = needle != nullptr && needle->activeSelf();
}

constexpr std::string_view kStealKeys[] = {"stealSteps"};
// Freeze, phaseDoor and mineDetonation share this key, so whoever gathers the rows' keys can meet
// it more than once.
constexpr std::string_view kTargetKeys[] = {"targetMode"};  // while it waits for its target
constexpr std::string_view kShieldKeys[] = {"shotsSurvive"};
constexpr std::string_view kDiagonalKeys[] = {"diagonal"};
constexpr std::string_view kInvisibilityKeys[] = {"invisible"};
constexpr std::string_view kCompassKeys[] = {"compass"};

// In SkillType order.
constexpr SkillView kViews[] = {
    {.type = SkillType::none},
    {.type = SkillType::steal, .dumpKeys = kStealKeys},  // the hack counter and link are the hero's displays
    {.type = SkillType::stealkill},
    {.type = SkillType::freeze, .dumpKeys = kTargetKeys},  // its markers and its frost are the board's
    {.type = SkillType::massfreeze, .RegisterLooks = MassFreezeLooks, .Listen = ListenMassFreeze},
    {.type = SkillType::shield, .RegisterLooks = ShieldLooks, .Listen = ListenShield, .dumpKeys = kShieldKeys},
    {.type = SkillType::alarmSupress},
    {.type = SkillType::teleport},
    {.type = SkillType::mineDetector},
    {.type = SkillType::scanner},
    {.type = SkillType::search, .RegisterLooks = SearchLooks, .Listen = ListenSearch},
    {.type = SkillType::phaseDoor, .RegisterLooks = PhaseDoorLooks, .Listen = ListenPhaseDoor, .dumpKeys = kTargetKeys},
    {.type = SkillType::phaseDoorJump},
    {.type = SkillType::mineDetonation, .dumpKeys = kTargetKeys},
    {.type = SkillType::diagonalStep, .dumpKeys = kDiagonalKeys},
    {.type = SkillType::invisibility, .dumpKeys = kInvisibilityKeys},
    {.type = SkillType::addEnergyLimit},
    {.type = SkillType::addEnergyAndLimit},
    {.type = SkillType::compass, .Listen = ListenCompass, .dumpKeys = kCompassKeys, .Dump = DumpCompass},
    {.type = SkillType::distantCharge},
};

// SkillViewOf uses the type's value as an index, so a row out of place would hand one skill the
// hooks of another. The assertion below makes that a build error.
constexpr bool InTypeOrder() {
    for (std::size_t i = 0; i < std::size(kViews); ++i) {
        if (static_cast<std::size_t>(kViews[i].type) != i) return false;
    }
    return true;
}
static_assert(InTypeOrder(), "one row per SkillType, in its order");

}  // namespace

std::span<const SkillView> SkillViews() { return kViews; }

// A value beyond the table, or a negative one, which the cast makes huge, gets the row of `none`,
// which has no hooks.
const SkillView& SkillViewOf(SkillType type) {
    const auto at = static_cast<std::size_t>(type);
    return at < std::size(kViews) ? kViews[at] : kViews[0];
}

// Has to run before the events that use these templates; the freeze and phase door handlers draw
// nothing while theirs is not registered.
void RegisterSkillLooks(TemplateRegistry& templates) {
    for (const SkillView& view : kViews) {
        if (view.RegisterLooks != nullptr) view.RegisterLooks(templates);
    }
}

void ListenSkillLooks(EventTable& on, NinjaController& mission, BoardView& board) {
    for (const SkillView& view : kViews) {
        if (view.Listen != nullptr) view.Listen(on, mission, board);
    }
}

// Only the compass row has a Dump hook, so the other names listed in dumpKeys are not written by
// this call.
void DumpSkillViews(const NinjaController& controller, nlohmann::ordered_json& dump) {
    for (const SkillView& view : kViews) {
        if (view.Dump != nullptr) view.Dump(controller, dump);
    }
}

}  // namespace quon
