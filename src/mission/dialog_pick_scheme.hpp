#pragma once

#include <cstdint>
#include <string>

#include "content/devices/ninja_device.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class NinjaController;

// The pick-up notice for a scheme part or a hub key card: shown for a few seconds over play,
// never blocking it.
class DialogPickScheme : public engine::Component {
public:
    static constexpr float kShownSeconds = 3.2f;

    engine::SceneObject* deviceImage = nullptr;
    engine::SceneObject* descriptionDisplay = nullptr;
    engine::SceneObject* titleDisplay = nullptr;
    engine::AnimationLook* animator = nullptr;
    NinjaController* controller = nullptr;

    void SetDevice(const NinjaDevice& device, std::int32_t tier);
    void SetMapUnblockDialog(const std::string& caption, const std::string& text);
    // The notice's own close control: the mission's Continue action.
    void CloseDialog();

private:
    void Show();
    engine::Sequence SetInactive();
    engine::SequenceId hiding_ = 0;
};

}  // namespace quon
