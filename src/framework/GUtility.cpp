/*
 * Answers network and identifier questions from the engine's device layer, keeping the identifier
 * in one static that GetUDID fills on demand.
 */
#include "framework/GUtility.h"

#include <optional>

#include "platform/Device.h"

namespace {
std::optional<std::string>& KeptUDID() {
    static std::optional<std::string> udid;
    return udid;
}
}  // namespace

bool GUtility::HasInternet() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

const std::string& GUtility::GetUDID() {
    auto& kept = KeptUDID();
    if (!kept) kept = engine::Device::DeviceUniqueIdentifier();
    return *kept;
}

// Destroys the kept string, so references GetUDID returned earlier must not be used afterwards.
void GUtility::ResetUDID() { KeptUDID().reset(); }
