/*
 * Builds one fixed save record from loop counters, so that each call returns an equal record and a
 * test can name an entry by its index and know what it holds.
 */
#pragma once

// A late-game save with every member filled: 11 devices, 70 map statistics, 40 key cards and
// the note lists. Shared by the tests, the interop tool and the benchmark.

#include "nrbf/save_record.hpp"

namespace quon::nrbf::testing {

inline QuonSave FullSampleSave() {
  QuonSave s;
  for (int i = 0; i < 70; ++i) {
    // For i = 13 this gives campaign 2, map 3, 77 as the third value (481 % 101) and true for the
    // first flag.
    s.mapStats->push_back(MapStats{1 + i / 10, i % 10, (i * 37) % 101, i % 6, 0, i == 13, i % 10 == 9});
  }
  // Identifiers run from 1 to 11: the first seven go to devicesAvailable, 8 to 11 to
  // devicesToLoad.
  for (int i = 0; i < 11; ++i) {
    QuonDeviceSave d;
    d.QuonIdentifier = i + 1;
    d.schemesAvailable = std::vector<bool>{i % 2 == 0, i % 3 == 0, true, i > 5};
    d.upgradesDone = i % 4;
    d.seenByUser = i % 3 != 1;
    (i < 7 ? *s.devicesAvailable : *s.devicesToLoad).push_back(d);
  }
  for (int i = 0; i < 40; ++i) s.mapKeys->push_back(MapKey{i % 8 == 0, 1 + i / 6, i % 6});
  s.mtlTotal = 1250;
  s.btrTotal = 87;
  s.chpTotal = -3;
  s.tutorialSteps = std::vector<bool>{true, true, false, true, false};
  s.IsTutorialPassed = true;
  s.LastCampaign = 4;
  s.currentCampaign = 5;
  s.campaignsUnlocked = std::vector<bool>{false, true, true, true, true, true, false, false, false, false};
  s.campaignsOpen = std::vector<bool>{false, true, true, true, true, false, false, false, false, false};
  s.ScenarioNote = 17;
  // This list starts out absent, unlike the ones filled above, so it needs a value before
  // push_back.
  s.NotesCoverage = std::vector<std::string>{};
  for (int i = 0; i < 24; ++i) {
    s.NotesCoverage->push_back("cmp0" + std::to_string(1 + i / 6) + "_map0" + std::to_string(i % 6));
  }
  s.NotesCoverage->push_back("Станция «Кварц» — ✓");
  for (int i = 0; i < 30; ++i) s.TovinNotesID->push_back(100 + 3 * i);
  for (int i = 0; i < 11; ++i) s.DeviceHelpID->push_back(i * 2);
  for (int i = 0; i < 9; ++i) s.DroidHelpID->push_back(50 - i);
  s.InboxTarget = 2;
  return s;
}

}  // namespace quon::nrbf::testing
