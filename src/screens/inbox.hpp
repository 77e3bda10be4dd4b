#pragma once

#include "engine/scene_object.hpp"
#include "progress/map_stats.hpp"

namespace quon {

class QuonLevelMapper;

// The mail indicator: lit while the records viewer has new device help; a press opens it.
class Inbox : public engine::Component {
public:
    engine::SceneObject* message = nullptr;  // the light
    InboxTarget _Target = InboxTarget::none;
    QuonLevelMapper* _levelMapper = nullptr;
    engine::SceneObject* shade = nullptr;

    void ProceedMail();
    bool lit() const;

protected:
    void Start() override;
};

}  // namespace quon
