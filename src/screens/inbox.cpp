/*
 * Shows the mail light while the mapper's inbox target is gadgets, and on a press reads that
 * target again and leaves for the records scene through the shade.
 */
#include "screens/inbox.hpp"

#include "progress/quon_level_mapper.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

constexpr double kLeaveDelay = 0.4;

}  // namespace

void Inbox::Start() {
    _levelMapper = &QuonLevelMapper::Create(engine());
    engine::SetActive(message, _levelMapper->InboxTarget == InboxTarget::gadgets);
}

void Inbox::ProceedMail() {
    // Covers a press that comes before Start has run.
    if (_levelMapper == nullptr) _levelMapper = &QuonLevelMapper::Create(engine());
    _Target = _levelMapper->InboxTarget;
    if (_Target == InboxTarget::gadgets) {
        Navigator::Of(engine()).Go(*this, shade, ScreenRequest{kRecordsScene, {}}, kLeaveDelay);
    }
}

bool Inbox::lit() const { return message != nullptr && message->activeSelf(); }

}  // namespace quon
