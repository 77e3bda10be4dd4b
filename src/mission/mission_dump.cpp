#include "mission/mission_dump.hpp"

#include "entities/droid.hpp"
#include "entities/droid_exit.hpp"
#include "level/enum_names.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

nlohmann::ordered_json DumpMission(const NinjaController& controller) {
    using Json = nlohmann::ordered_json;
    const NinjaValues& nv = controller.ninjaValues;

    std::int32_t heroX = 0;
    std::int32_t heroY = 0;
    controller.FindHero(heroX, heroY);
    const NinjaHero* view = controller.ninjaHero();

    Json resources = {{"schemes", 0}, {"metals", 0}, {"batteries", 0}, {"chips", 0}};
    if (const QuonLevelMapper* keeper = controller.levelMapper) {
        resources = {{"schemes", keeper->mapCollectedQuonSchemes},
                     {"metals", keeper->mapCollectedQuonMetals},
                     {"batteries", keeper->mapCollectedQuonBatteries},
                     {"chips", keeper->mapCollectedQuonChips}};
    }

    Json entities = Json::array();
    for (const auto& [index, droid] : controller.ninjaEnemies) {
        const DroidValues& dv = droid->_droidValues;
        entities.push_back({{"index", index},
                            {"type", EnumLabel(droid->MyType)},
                            {"x", dv.XPos},
                            {"y", dv.YPos},
                            {"lookRight", dv.lookRight},
                            {"isActive", dv.isActive},
                            {"freezeTime", dv.freezeTime},
                            {"sawEnemy", dv.sawEnemy},
                            {"frozen", dv.frozen},
                            {"stepIndex", dv.stepIndex}});
    }

    const DroidExit* exit = controller.exitDoor();
    Json dump;
    dump["map"] = controller.mapDescription ? controller.mapDescription->name : std::string{};
    dump["turn"] = controller.stepStorage.steps;
    dump["attempt"] = controller.attempt;
    dump["hero"] = {{"x", heroX}, {"y", heroY}, {"lookRight", view == nullptr || view->IsLookingRight()}};
    dump["alarms"] = nv.alarms;
    dump["energy"] = Json::array({nv.powerToUse, nv.powerToUseLimit});
    dump["rewindsLeft"] = controller.rewindsLimit;
    dump["resources"] = std::move(resources);
    dump["exitOpen"] = exit != nullptr && exit->isOpen;
    dump["inputBlocked"] = controller.inputBlocked;
    dump["heroMessages"] = controller.heroMessages;
    dump["killMessages"] = controller.killMessages;
    dump["entities"] = std::move(entities);
    return dump;
}

}  // namespace quon
