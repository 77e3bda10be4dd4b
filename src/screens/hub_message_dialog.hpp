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
    // Shows `text` for the message time, in place of what the box shows.
    void Tell(std::string text);
    // The text shown now, empty while the box is hidden.
    std::string Shown() const;

protected:
    void Awake() override;

private:
    engine::Sequence Messages();
    engine::Sequence Telling(std::string text);
    engine::SequenceId shown_ = 0;
};

}  // namespace quon
