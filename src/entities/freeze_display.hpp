#pragma once

#include <cstdint>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

// The counter over a frozen entity: turns left, followed by a running ellipsis.
class FreezeDisplay : public engine::Component {
public:
    static constexpr float kDotPause = 0.3f;

    engine::SceneObject* Display = nullptr;  // the text label (this object by default)
    std::int32_t counter = 0;

    void SetCounter(std::int32_t value);

protected:
    void OnEnable() override;

private:
    engine::Sequence Dots();
    void Write(const char* dots);
    const char* dots_ = "...";
};

}  // namespace quon
