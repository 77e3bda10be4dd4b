// A device list names its kinds by identifier or by the name the screens show, and an unknown
// name lists what it could have been.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/devices/device_spec.hpp"
#include "content/enum_names.hpp"
#include "shipped_content.hpp"

namespace quon {
namespace {

// Each choice as IDENTIFIER:LEVEL, or the error.
std::string Read(const std::string& spec) {
    std::string error;
    const auto choices = ReadDeviceSpec(spec, test::ShippedContent().Devices().devices, error);
    // An empty list is a successful read, so the spec "" yields "" and not "error: ".
    if (!choices) return "error: " + error;
    std::string read;
    for (const DeviceChoice& c : *choices) {
        // Prints the identifier whichever name the spec used, so "Deflector:2" and "Shield:2" both
        // read back as "Shield:2".
        read += (read.empty() ? "" : ",") + EnumLabel(c.prefab->QuonIdentifier) + ":" + std::to_string(c.level);
    }
    return read;
}

// The last case shows that duplicates are judged by the kind a name resolves to, not its spelling:
// Deflector and Shield are one device, and the error quotes the second entry.
TEST(DeviceSpecTest, NamesAKindByIdentifierOrShownNameInAnyCase) {
    const struct {
        const char* spec;
        const char* read;
    } cases[] = {
        {"Shield:2,PhaseDoor:1", "Shield:2,PhaseDoor:1"},
        {"Deflector:2,Phase Door:1", "Shield:2,PhaseDoor:1"},
        {"dronelink:1,CLOAK:1,phasedoor:1,alarm degrader:1", "Hack:1,Invisibility:1,PhaseDoor:1,AlarmDegrade:1"},
        {"hack:1", "Hack:1"},
        {"", ""},
        {"Deflector:1,Shield:2", "error: device 'Shield:2': Shield is equipped twice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.spec), c.read) << c.spec;
    }
}

TEST(DeviceSpecTest, AnUnknownNameListsEveryIdentifierWithItsShownName) {
    const std::string read = Read("Laser:1");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(read.rfind("error: unknown device 'Laser:1'; the devices are ", 0), 0u) << read;
    for (const NinjaDevice& device : test::ShippedContent().Devices().devices) {
        const std::string identifier = EnumLabel(device.QuonIdentifier);
        // A shown name equal to the identifier is not repeated in parentheses; otherwise the form
        // is like "Shield (Deflector)".
        const std::string listed = device.Name == identifier ? identifier : identifier + " (" + device.Name + ")";
        EXPECT_NE(read.find(listed), std::string::npos) << listed << " in " << read;
    }
}

}  // namespace
}  // namespace quon
