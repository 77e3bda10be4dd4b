#pragma once

// Each kind's answers, one file each; the kind table puts them in rows.

#include "rules/entity_kind.hpp"

namespace quon::kinds {

KindRules Robot();
KindRules Alerted();
KindRules FastAlerted();
KindRules Disguise();
KindRules Turret();
KindRules Hunter();
KindRules Radar();
KindRules Mine();
KindRules Trap();
KindRules Train();
KindRules Blocked();
KindRules Card();
KindRules SecretCard();
KindRules LineCard();

}  // namespace quon::kinds
