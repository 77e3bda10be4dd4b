// Every kind the mission builds, one row each. Kinds whose turn is not played yet answer
// with the base's neutral answers.

#include <array>

#include "rules/entity_kind.hpp"
#include "rules/kinds/kinds.hpp"

namespace quon {

namespace {

struct Row {
    DroidType type;
    KindRules (*rules)();
    bool canBeHacked;
    bool canBeFrozen;
    bool blocksSteps;
    bool killable;
};

KindRules Neutral() { return {}; }

constexpr Row kRows[] = {
    // type                      rules                hacked frozen blocks killable
    {DroidType::robot,           kinds::Robot,        true,  true,  false, true},
    {DroidType::alerted,         kinds::Alerted,      true,  true,  false, true},
    {DroidType::fastalerted,     kinds::FastAlerted,  true,  true,  false, true},
    {DroidType::droidDisguise,   kinds::Disguise,     true,  true,  false, true},
    {DroidType::turret,          kinds::Turret,       true,  true,  false, true},
    {DroidType::hunter,          kinds::Hunter,       true,  true,  false, true},
    {DroidType::droidRadar,      kinds::Radar,        false, true,  false, true},
    {DroidType::card,            Neutral,             false, false, false, true},
    {DroidType::secretCard,      Neutral,             false, false, false, true},
    {DroidType::linecard,        Neutral,             false, true,  false, true},
    {DroidType::mine,            Neutral,             false, true,  false, true},
    // A trap is part of the floor: nothing takes it off the board.
    {DroidType::trap,            Neutral,             false, true,  false, false},
    {DroidType::train,           Neutral,             false, true,  false, true},
    {DroidType::blocked,         Neutral,             false, false, true,  true},
};

constexpr std::size_t kTypeCount = static_cast<std::size_t>(DroidType::exit) + 1;

struct Table {
    std::array<KindTraits, kTypeCount> traits{};
    std::array<bool, kTypeCount> built{};
};

const Table& TheTable() {
    static const Table table = [] {
        Table t;
        for (const Row& row : kRows) {
            const auto i = static_cast<std::size_t>(row.type);
            t.traits[i] = {row.type, row.rules(), row.canBeHacked, row.canBeFrozen, row.blocksSteps, row.killable};
            t.built[i] = true;
        }
        return t;
    }();
    return table;
}

}  // namespace

const KindTraits* FindKind(DroidType type) {
    const auto i = static_cast<std::size_t>(type);
    const Table& table = TheTable();
    return i < kTypeCount && table.built[i] ? &table.traits[i] : nullptr;
}


}  // namespace quon
