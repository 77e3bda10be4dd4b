// One turn: the hero's step, every entity's answer in table order, the steal step, alarms,
// resources of the running mission and the look-ups over the entity table.

#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

constexpr float kAlarmMarkScale = 1.5f;
constexpr float kAlarmMarkSeconds = 0.6f;
constexpr float kCollisionKillPause = 0.1f;
constexpr float kShotKillPause = 0.3f;
constexpr float kKillEffectSeconds = 1.0f;
constexpr float kCollisionPitch = 2.0f;
constexpr float kAlarmIconScale = 3.3f;
constexpr float kAlarmIconSeconds = 1.5f;
constexpr float kWhiteDotScale = 3.0f;
constexpr float kWhiteDotSeconds = 1.0f;
constexpr const char* kAllResourcesMessage = "All resources collected";

}  // namespace

// ---------------------------------------------------------------- the hero's step

bool NinjaController::Move(MoveDir dir) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    FindHero(x, y);
    NinjaHero* view = ninjaHero();
    auto face = [view](bool right) {
        if (view == nullptr) {
            return;
        }
        if (right) {
            view->LookRight();
        } else {
            view->LookLeft();
        }
    };

    std::int32_t nx = x;
    std::int32_t ny = y;
    void (NinjaHero::*play)() = nullptr;
    // The facing turns before the bound test: a refused sideways step still turns the hero.
    switch (dir) {
        case MoveDir::right:
            face(true);
            if (x == xLen - 1) return false;
            nx = x + 1;
            play = &NinjaHero::PlayRun;
            break;
        case MoveDir::left:
            face(false);
            if (x == 0) return false;
            nx = x - 1;
            play = &NinjaHero::PlayRun;
            break;
        case MoveDir::up:
            if (y == 0) return false;
            ny = y - 1;
            play = &NinjaHero::PlayFlip;
            break;
        case MoveDir::down:
            if (y == yLen - 1) return false;
            ny = y + 1;
            play = &NinjaHero::PlayJump;
            break;
        // Every diagonal step faces right, the leftward ones too.
        case MoveDir::rightUp: face(true); nx = x + 1; ny = y - 1; break;
        case MoveDir::leftUp: face(true); nx = x - 1; ny = y - 1; break;
        case MoveDir::rightDown: face(true); nx = x + 1; ny = y + 1; break;
        case MoveDir::leftDown: face(true); nx = x - 1; ny = y + 1; break;
        case MoveDir::none: break;
    }
    // Input asks for diagonals only toward cells on the board; anything else stays put.
    if (!grid.Contains(nx, ny) || !grid.Contains(x, y)) {
        return false;
    }
    grid(x, y) ^= heroMask;
    grid(nx, ny) |= heroMask;
    if (heroMove != nullptr && tiles.Contains(nx, ny) && tiles(nx, ny) != nullptr) {
        heroMove->SetEnabled(true);
        heroMove->MakeVarStepSpeed(tiles(nx, ny)->localPosition());
    }
    if (view != nullptr && play != nullptr) {
        (view->*play)();
    }
    return true;
}

void NinjaController::ChangePosition(std::int32_t x, std::int32_t y) {
    if (!grid.Contains(x, y)) {
        return;
    }
    std::int32_t hx = -1;
    std::int32_t hy = -1;
    FindHero(hx, hy);
    if (grid.Contains(hx, hy)) {
        grid(hx, hy) ^= heroMask;
    }
    grid(x, y) |= heroMask;
    if (heroMove != nullptr) {
        heroMove->Stop();
    }
    DrawHero(x, y);
}

// ---------------------------------------------------------------- turn resolution

void NinjaController::UpdateDroids(std::int32_t x, std::int32_t y, std::int32_t oldX,
                                   std::int32_t oldY) {
    for (const auto& [index, droid] : ninjaEnemies) {
        if (!droid->CountDownFreeze()) {
            if (droid->MyType == DroidType::droidDisguise) {
                if (auto* disguise = dynamic_cast<DroidDisguise*>(droid)) {
                    disguise->SetDisguise();
                }
            }
            ++droid->_droidValues.stepIndex;
            droid->UnfreezeSelf();
            if (droid->IsActive() && !ResolveEntity(*droid, x, y, oldX, oldY)) {
                return;  // the turn failed: nobody else acts, no steal step
            }
        }
        RunPassiveSkills();
    }
    StealOrStealthKill2(x, y);
}

bool NinjaController::ResolveEntity(Droid& droid, std::int32_t x, std::int32_t y,
                                    std::int32_t oldX, std::int32_t oldY) {
    NinjaValues& nv = ninjaValues;
    droid.StopAim();
    droid.Move(x, y);
    if (droid.HeroDetected(x, y, nv.invisible)) {
        Flash(ninjaPrefabs != nullptr ? &NinjaPrefabs::alarmOnDroid : nullptr, droid.object(),
              kAlarmMarkScale, kAlarmMarkSeconds, true);
        droid.StartSequence(droid.StartAim(hero, nv.invisible));
    }
    if (droid.NinjaEnemyCollide(x, y, nv.invisible)) {
        Fail(kCollisionMessage);
        StartSequence(HeroKillEffects(TileWorldPosition(x, y), kCollisionKillPause, nullptr));
        return false;
    }
    if (droid.Cross(x, y, oldX, oldY, nv.invisible) && y == oldY &&
        target_mode != SkillType::phaseDoor) {
        Fail(kCollisionMessage);
        const engine::Vec3 midway = (TileWorldPosition(x, y) + TileWorldPosition(oldX, y)) * 0.5f;
        StartSequence(HeroKillEffects(midway, 0, hero));
        return false;
    }
    if (droid.KillDetected(nv.invisible)) {
        if (nv.shotsSurvive < 1) {
            Fail(kShotMessage);
            StartSequence(HeroKillEffects(TileWorldPosition(x, y), kShotKillPause, nullptr));
            return false;
        }
        --nv.shotsSurvive;
        ShieldOff(nv.shotsSurvive);
        if (nv.reflectShotBack) {
            StartSequence(BackFire(&droid));
        }
    }
    if (nv.alarms >= nv.alarmLimit) {
        Fail(kAlarmsMessage);
        return false;
    }
    return true;
}

void NinjaController::RunPassiveSkills() {
    for (const NinjaSkillLauncher& launcher : passiveSkills) {
        launcher.Launch(1, false);
    }
}

void NinjaController::Fail(const char* text) {
    engine::SetText(killMessage, text);
    killMessages.emplace_back(text);
    ++attempt;
    gameOver_ = StartSequence(GameOver());
}

engine::Vec3 NinjaController::TileWorldPosition(std::int32_t x, std::int32_t y) const {
    return tiles.Contains(x, y) && tiles(x, y) != nullptr
               ? tiles(x, y)->position()
               : object().TransformPoint(TileLocalPosition(x, y));
}

void NinjaController::Flash(std::string NinjaPrefabs::*effect, engine::SceneObject& target,
                            float scale, float seconds, bool inherits) {
    if (ninjaPrefabs == nullptr || effect == nullptr) {
        return;
    }
    const std::string& name = ninjaPrefabs->*effect;
    if (engine().templates().Has(name)) {
        ninjaPrefabs->OneTimeBlinkVFX(name, target, scale, seconds, inherits);
    }
}

void NinjaController::PlaySound(const char* clip, float pitch) {
    engine::EffectShot shot;
    shot.clip = clip;
    shot.volume = levelMapper != nullptr ? levelMapper->currentSFXVolume : 1.0f;
    shot.pitch = pitch;
    engine().audio().PlayEffect(shot);
}

engine::Sequence NinjaController::HeroKillEffects(engine::Vec3 pos, float pause,
                                                  engine::SceneObject* bind) {
    const std::uint64_t generation = loadGeneration_;
    co_await engine::Wait(pause);
    if (generation != loadGeneration_) {
        co_return;
    }
    PlaySound("heroEnemyCollide", kCollisionPitch);
    if (ninjaPrefabs == nullptr || !engine().templates().Has(ninjaPrefabs->killExplosionVFX)) {
        co_return;
    }
    pos.z -= looks::kKillEffectDepth;
    engine::SceneObject& blast =
        engine().templates().Instantiate(ninjaPrefabs->killExplosionVFX, object(), pos);
    if (bind != nullptr && !bind->destroyed()) {
        blast.SetParent(*bind, true);
    }
    blast.Destroy(kKillEffectSeconds);
}

void NinjaController::StoreTurn() {
    stepStorage.Add(ninjaValues, -1);
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->SaveStep();
    }
}

// ---------------------------------------------------------------- steal step

void NinjaController::StealOrStealthKill2(std::int32_t x, std::int32_t y) {
    NinjaValues& nv = ninjaValues;
    if (nv.stealSteps == -1) {
        if (hackVFX != nullptr) {
            hackVFX->SetActive(false);
        }
        return;
    }
    // Every entity is asked: the question keeps each one's count of turns beside the hero.
    Droid* chosen = nullptr;
    std::int32_t chosenIndex = 0;
    std::int32_t count = 0;
    bool targetKept = false;
    for (const auto& [index, droid] : ninjaEnemies) {
        const std::int32_t c = droid->HeroFollows2(x, y);
        if (c < 1) {
            continue;
        }
        if (nv.hackTarget == index) {
            chosen = droid;
            chosenIndex = index;
            count = c;
            targetKept = true;
        } else if (!targetKept) {
            chosen = droid;
            chosenIndex = index;
            count = c;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    if (count >= nv.stealSteps) {
        nv.hackTarget = chosenIndex;
        HackOrientation(*chosen, x);
        chosen->Hack();
        chosen->FreezeSelf(2);
        nv.stealSteps = -1;
        if (nv.stealKill) {
            chosen->KillSelf();
            nv.stealKill = false;
        }
    } else {
        engine::SetText(heroDisplay, std::to_string(nv.stealSteps - count));
        if (heroDisplay != nullptr) {
            heroDisplay->SetActive(true);
        }
        if (hackVFX != nullptr) {
            hackVFX->SetActive(true);
        }
        HackOrientation(*chosen, x);
    }
    if (count == 1) {
        HackingConnect(false);
        nv.hackTarget = chosenIndex;
    }
    MirrorHeroDisplay();
}

void NinjaController::MirrorHeroDisplay() {
    if (heroDisplay == nullptr || hero == nullptr) {
        return;
    }
    engine::Vec3 s = heroDisplay->localScale();
    s.x = std::fabs(s.x) * (hero->localScale().x < 0 ? -1.0f : 1.0f);
    heroDisplay->SetLocalScale(s);
}

// ---------------------------------------------------------------- alarms

void NinjaController::AddAlarm(std::int32_t a) {
    if (alarmsIcon != nullptr) {
        Flash(&NinjaPrefabs::alarmIconVFX, *alarmsIcon, kAlarmIconScale, kAlarmIconSeconds, true);
    }
    ninjaValues.alarms += a;
    UpdateAlarmsCount();
}

void NinjaController::SupressAlarm(std::int32_t alrmC) {
    if (alarmsCount != nullptr && alarmsCount->parent() != nullptr) {
        Flash(&NinjaPrefabs::whiteDotBlinkVFX, *alarmsCount->parent(), kWhiteDotScale,
              kWhiteDotSeconds, true);
    }
    NinjaValues& nv = ninjaValues;
    if (alrmC != 0 && nv.alarms >= alrmC) {
        nv.alarms -= alrmC;
    } else {
        nv.alarms = 0;
    }
    UpdateAlarmsCount();
}

// ---------------------------------------------------------------- resources

void NinjaController::ShowResourceCounters() {
    if (levelMapper == nullptr) {
        return;
    }
    engine::SetText(quonSchemesDisplay, std::to_string(levelMapper->mapCollectedQuonSchemes));
    engine::SetText(quonMetalsDisplay, std::to_string(levelMapper->mapCollectedQuonMetals));
    engine::SetText(quonBatteriesDisplay, std::to_string(levelMapper->mapCollectedQuonBatteries));
    engine::SetText(quonChipsDisplay, std::to_string(levelMapper->mapCollectedQuonChips));
}

void NinjaController::AddQuonSchemes(std::int32_t count, const NinjaDevice& device,
                                     std::int32_t tier) {
    ninjaValues.QuonSchemes += count;
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonSchemes += count;
        NinjaDevice part = device;
        part.tier = tier;
        levelMapper->AddDevice(part);
    }
    ShowResourceCounters();
}

void NinjaController::RemoveQuonSchemes(std::int32_t /*count*/, const NinjaDevice& device,
                                        std::int32_t tier) {
    if (levelMapper != nullptr) {
        NinjaDevice part = device;
        part.tier = tier;
        levelMapper->RemoveDevice(part);
    }
    ShowResourceCounters();
}

void NinjaController::AddQuonMetals(std::int32_t count) {
    ninjaValues.QuonMetals += count;
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonMetals += count;
    }
    ShowResourceCounters();
}

void NinjaController::AddQuonBatteries(std::int32_t count) {
    ninjaValues.QuonBatteries += count;
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonBatteries += count;
    }
    ShowResourceCounters();
}

void NinjaController::AddQuonChips(std::int32_t count) {
    ninjaValues.QuonChips += count;
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonChips += count;
    }
    ShowResourceCounters();
}

void NinjaController::SetQuonMetals() {
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonMetals = ninjaValues.QuonMetals;
    }
    ShowResourceCounters();
}

void NinjaController::SetQuonBatteries() {
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonBatteries = ninjaValues.QuonBatteries;
    }
    ShowResourceCounters();
}

void NinjaController::SetQuonChips() {
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonChips = ninjaValues.QuonChips;
    }
    ShowResourceCounters();
}

void NinjaController::SetQuonSchemes() {
    if (levelMapper != nullptr) {
        levelMapper->mapCollectedQuonSchemes = ninjaValues.QuonSchemes;
    }
    ShowResourceCounters();
}

void NinjaController::AddQuonMapKey(const MapKey& key) {
    if (levelMapper != nullptr) {
        levelMapper->AddMapKey(key);
    }
}

void NinjaController::RemoveQuonMapKey(const MapKey& key) {
    if (levelMapper != nullptr) {
        levelMapper->RemoveMapKey(key);
    }
}

void NinjaController::ResourceCheck() {
    if (levelMapper == nullptr || ninjaValues.AllResourcesCollected) {
        return;
    }
    const std::int32_t total = levelMapper->GetMapResourcesCount();
    const std::int32_t collected =
        levelMapper->mapCollectedQuonSchemes + levelMapper->mapCollectedQuonMetals +
        levelMapper->mapCollectedQuonBatteries + levelMapper->mapCollectedQuonChips;
    if (total > 0 && total == collected) {
        if (NinjaHero* view = ninjaHero()) {
            view->PlayGoldMessage(kAllResourcesMessage);
        }
        ninjaValues.AllResourcesCollected = true;
    }
}

void NinjaController::ShowResourcePanel() {
    if (resourcePanel != nullptr) {
        resourcePanel->SetActive(true);
    }
}

// ---------------------------------------------------------------- look-ups

Droid* NinjaController::FindEnemyOnTile(std::int32_t x, std::int32_t y) const {
    for (const auto& [index, droid] : ninjaEnemies) {
        if (droid->IsActive() && droid->GetX() == x && droid->GetY() == y) {
            return droid;
        }
    }
    return nullptr;
}

DroidBlocked* NinjaController::FindBlockedTile(std::int32_t x, std::int32_t y) const {
    for (const auto& [index, droid] : ninjaEnemies) {
        if (droid->IsActive() && droid->GetX() == x && droid->GetY() == y) {
            if (auto* door = dynamic_cast<DroidBlocked*>(droid)) {
                return door;
            }
        }
    }
    return nullptr;
}

DroidMine* NinjaController::FindMineOnTile(std::int32_t x, std::int32_t y) const {
    for (const auto& [index, droid] : ninjaEnemies) {
        if (droid->GetX() == x && droid->GetY() == y) {
            if (auto* mine = dynamic_cast<DroidMine*>(droid)) {
                return mine;
            }
        }
    }
    return nullptr;
}

}  // namespace quon
