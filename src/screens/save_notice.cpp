/*
 * Puts save trouble on a screen's notice.
 */
#include "screens/save_notice.hpp"

#include "progress/quon_level_mapper.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

void TellStartNotice(QuonLevelMapper& keeper, engine::SceneObject* notice) {
    // Checked before taking, so a screen without a notice leaves the message with the keeper.
    if (notice == nullptr) return;
    if (const std::string told = keeper.TakeSaveNotice(); !told.empty()) screens::ShowNotice(notice, told);
}

void TellSaveResult(const engine::IoResult& saved, engine::SceneObject* notice) {
    if (saved) return;
    const std::string shown = screens::NoticeText(notice);
    // Text already showing stays above the new line.
    screens::ShowNotice(notice, shown.empty() ? kSaveFailedNotice : shown + "\n" + kSaveFailedNotice);
}

}  // namespace quon
