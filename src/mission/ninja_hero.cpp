#include "mission/ninja_hero.hpp"

#include <algorithm>
#include <cmath>

#include "mission/ninja_controller.hpp"

namespace quon {

void NinjaHero::SetBounds(float left, float right) {
    leftX = left;
    rightX = right;
}

void NinjaHero::PlayMessage(const std::string& text) {
    Say(text, kMessageSize, engine::Color::White());
}

void NinjaHero::PlayGoldMessage(const std::string& text) {
    Say(text, kGoldMessageSize, engine::Color::Yellow());
}

void NinjaHero::Say(const std::string& text, float size, engine::Color colour) {
    if (_playMessage == nullptr || _playMessageText == nullptr || !_playMessageText->text) {
        return;
    }
    _playMessage->SetActive(true);
    auto& label = *_playMessageText->text;
    label.text = text;
    label.fontSize = size;
    label.color = colour;
    if (msgAnim != nullptr) {
        msgAnim->Play("playMessageShow");
    }
}

void NinjaHero::PlayRun() { PlayBody("run"); }
void NinjaHero::PlayJump() { PlayBody("jump"); }
void NinjaHero::PlayFlip() { PlayBody("flip"); }

void NinjaHero::PlayBody(const char* state) {
    if (anim != nullptr) {
        anim->Play(state);
    }
}

void NinjaHero::LookRight() {
    if (animatedPart != nullptr) {
        auto s = animatedPart->localScale();
        animatedPart->SetLocalScale({std::fabs(s.x), s.y, s.z});
    }
}

void NinjaHero::LookLeft() {
    if (animatedPart != nullptr) {
        auto s = animatedPart->localScale();
        animatedPart->SetLocalScale({-std::fabs(s.x), s.y, s.z});
    }
}

bool NinjaHero::IsLookingRight() const {
    return animatedPart == nullptr || animatedPart->localScale().x >= 0;
}

void NinjaHero::Update() {
    // The bubble follows the hero but never leaves the board.
    if (_playMessage == nullptr || rightX - leftX < 2) {
        return;
    }
    engine::Vec3 p = _playMessage->position();
    p.x = std::clamp(object().position().x, leftX + 1, rightX - 1);
    _playMessage->SetPosition(p);
    // A long text breaks into lines rather than run off the board; the width steps by a quarter
    // unit so that a walking hero does not have the text laid out anew every frame.
    if (_playMessageText != nullptr && _playMessageText->text) {
        const float room = 2 * std::min(p.x - leftX, rightX - p.x);
        _playMessageText->text->wrapWidth = std::floor(room * 4) / 4;
    }
}

}  // namespace quon
