#pragma once

#include <cstdint>
#include <string>

#include "engine/analytics.hpp"

namespace quon {

// The two progress moments reported to the analytics service, sent and forgotten.
class QuonAnalytics {
public:
    engine::Analytics* service = nullptr;  // none: nothing is sent

    // A campaign's main map was completed and hub `hubIndex` opens.
    void hubLoad(std::int32_t hubIndex) { Send("hub_load_" + std::to_string(hubIndex)); }
    // The factory crafted a device or one of its levels.
    void deviceCrafted(const std::string& deviceName) { Send("gdt_crft_" + deviceName); }

private:
    void Send(const std::string& name) {
        if (service != nullptr) service->CustomEvent(name);
    }
};

}  // namespace quon
