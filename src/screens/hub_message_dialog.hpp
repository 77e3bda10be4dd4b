#pragma once

#include <string>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class QuonLevelMapper;
class cmpBhv;

// The hub's message box: "new hub unlocked" after a campaign change, then "use doors to
// explore hub" when the story asked for it.
class HubMessageDialog : public engine::Component {
public:
    static constexpr const char* kNewHub = "new hub unlocked";
    static constexpr const char* kUseDoors = "use doors to explore hub";

    engine::SceneObject* msgText = nullptr;
    QuonLevelMapper* _levelMapper = nullptr;
    cmpBhv* hub = nullptr;  // shows the door mark after the last message

    void ShowMessage();
    // The text shown now, empty while the box is hidden.
    std::string Shown() const;

protected:
    void Awake() override;

private:
    engine::Sequence Messages();
};

}  // namespace quon
