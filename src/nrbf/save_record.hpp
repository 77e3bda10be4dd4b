#pragma once

// The saved-game records as plain values, and their MS-NRBF form. Members, types and order are
// those of the file; enumerations are kept as their 32-bit values so this layer needs nothing
// from the game. A list or array that the file holds as null is an empty optional; the help-ID
// lists, which records of an older layout lack, are empty lists there.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "nrbf/result.hpp"

namespace quon::nrbf {

struct MapStats {
  std::int32_t campIndex = 0;
  std::int32_t mapIndex = 0;
  std::int32_t completionStat = 0;
  std::int32_t alarmsStat = 0;
  std::int32_t attempts = 0;
  bool IsBlocked = false;
  bool isMain = false;
  bool operator==(const MapStats&) const = default;
};

struct MapKey {
  bool isCampaignKey = false;
  std::int32_t campaign = 0;
  std::int32_t map = 0;
  bool operator==(const MapKey&) const = default;
};

struct QuonDeviceSave {
  std::int32_t QuonIdentifier = 0;  // QuonDeviceIdentifier value
  std::optional<std::vector<bool>> schemesAvailable;
  std::int32_t upgradesDone = 0;
  bool seenByUser = false;
  bool operator==(const QuonDeviceSave&) const = default;
};

struct QuonSave {
  std::optional<std::vector<MapStats>> mapStats = std::vector<MapStats>{};
  std::optional<std::vector<QuonDeviceSave>> devicesAvailable = std::vector<QuonDeviceSave>{};
  std::optional<std::vector<QuonDeviceSave>> devicesToLoad = std::vector<QuonDeviceSave>{};
  std::optional<std::vector<MapKey>> mapKeys = std::vector<MapKey>{};
  std::int32_t mtlTotal = 0;
  std::int32_t btrTotal = 0;
  std::int32_t chpTotal = 0;
  std::optional<std::vector<bool>> tutorialSteps;
  bool IsTutorialPassed = false;
  std::int32_t LastCampaign = 1;
  std::int32_t currentCampaign = 1;
  std::optional<std::vector<bool>> campaignsUnlocked;
  std::optional<std::vector<bool>> campaignsOpen;
  bool tutorialPassed = false;
  bool tutorialCrafted = false;
  std::int32_t ScenarioNote = 0;
  std::optional<std::vector<std::string>> NotesCoverage;
  std::optional<std::vector<std::int32_t>> TovinNotesID = std::vector<std::int32_t>{};
  std::optional<std::vector<std::int32_t>> DeviceHelpID = std::vector<std::int32_t>{};
  std::optional<std::vector<std::int32_t>> DroidHelpID = std::vector<std::int32_t>{};
  std::int32_t InboxTarget = 0;  // Inbox.target value: none 0, droids 1, gadgets 2

  // The first entry for that campaign and map, or null.
  const MapStats* GetSingleMapStats(std::int32_t cmp, std::int32_t map) const;
  MapStats* GetSingleMapStats(std::int32_t cmp, std::int32_t map);

  bool operator==(const QuonSave&) const = default;
};

// Type and library names written in the file.
inline constexpr const char* kSaveLibrary = "Quon";

// One complete MS-NRBF message whose root is the record.
std::vector<std::uint8_t> WriteQuonSave(const QuonSave& save);

// Reads a message written by us or by .NET's BinaryFormatter from classes of the same shape
// (classes are matched by type name, whatever library the writer named). Anything else, or a
// member of the wrong type, is an error with the offset of the record at fault.
Result<QuonSave> ReadQuonSave(std::span<const std::uint8_t> bytes);

}  // namespace quon::nrbf
