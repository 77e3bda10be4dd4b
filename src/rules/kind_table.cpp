// Every kind the mission builds, one row each.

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
    KeyLook keyLook = KeyLook::none;
    bool takesVolleys = true;
    bool survivesBlasts = false;
    bool barsSearch = false;
};

constexpr Row kRows[] = {
    // type                      rules                hacked frozen blocks killable key look      volleys blasts search
    {DroidType::robot,           kinds::Robot,        true,  true,  false, true,   KeyLook::stream},
    {DroidType::alerted,         kinds::Alerted,      true,  true,  false, true,   KeyLook::stream},
    {DroidType::fastalerted,     kinds::FastAlerted,  true,  true,  false, true},
    {DroidType::droidDisguise,   kinds::Disguise,     true,  true,  false, true,   KeyLook::stream},
    {DroidType::turret,          kinds::Turret,       true,  true,  false, true,   KeyLook::stream},
    {DroidType::hunter,          kinds::Hunter,       true,  true,  false, true,   KeyLook::stream},
    {DroidType::droidRadar,      kinds::Radar,        false, true,  false, true},
    // Containers and triggers let a volley pass; a hidden container sits in the wall.
    // A terminal stands in the way of the search skill; a hidden container is what it looks for.
    {DroidType::card,            kinds::Card,         false, false, false, true,   KeyLook::mark,   false,  false, true},
    {DroidType::secretCard,      kinds::SecretCard,   false, false, false, true,   KeyLook::mark,   false,  true},
    {DroidType::linecard,        kinds::LineCard,     false, true,  false, true,   KeyLook::none,   false},
    {DroidType::mine,            kinds::Mine,         false, true,  false, true,   KeyLook::none,   false},
    // A trap is part of the floor: nothing takes it off the board.
    {DroidType::trap,            kinds::Trap,         false, true,  false, false,  KeyLook::none,   false},
    {DroidType::train,           kinds::Train,        false, true,  false, true},
    {DroidType::blocked,         kinds::Blocked,      false, false, true,  true,   KeyLook::none,   false},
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
            t.traits[i] = {row.type,        row.rules(),  row.canBeHacked,    row.canBeFrozen, row.blocksSteps,
                           row.killable, row.keyLook, row.takesVolleys, row.survivesBlasts, row.barsSearch};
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
