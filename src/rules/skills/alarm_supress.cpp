// Alarm suppression: raised alarms are taken back.

#include "rules/mission_rules.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitAlarmSupress(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    rules::SupressAlarm(state, args.power, events);
}

}  // namespace quon::skills
