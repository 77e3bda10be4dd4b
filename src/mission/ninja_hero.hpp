#pragma once

#include <string>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon {

class NinjaController;

// The hero's view: body animation, facing and the message bubble floating over him.
class NinjaHero : public engine::Component {
public:
    static constexpr float kMessageSize = 25;
    static constexpr float kGoldMessageSize = 29;

    engine::AnimationLook* anim = nullptr;       // the body animation
    engine::AnimationLook* msgAnim = nullptr;    // the bubble's animation
    engine::SceneObject* animatedPart = nullptr;  // mirrored for facing
    engine::SceneObject* _playMessage = nullptr;  // the bubble
    engine::SceneObject* _playMessageText = nullptr;
    NinjaController* _controller = nullptr;
    float leftX = 0;   // world x of the board's first column
    float rightX = 0;  // and of its last

    void SetController(NinjaController* controller) { _controller = controller; }
    void SetBounds(float left, float right);

    void PlayMessage(const std::string& text);
    void PlayGoldMessage(const std::string& text);

    void PlayRun();
    void PlayJump();
    void PlayFlip();
    void LookRight();
    void LookLeft();
    bool IsLookingRight() const;

protected:
    void Update() override;

private:
    void Say(const std::string& text, float size, engine::Color colour);
    void PlayBody(const char* state);
};

}  // namespace quon
