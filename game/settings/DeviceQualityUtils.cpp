/*
 * Works out the render quality from a stored choice, falling back to a class derived from the
 * system version. Reads and writes of the choice pass the same range check, so Current casts only
 * a valid number to QualityType.
 */
#include "game/settings/DeviceQualityUtils.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/OrbApplication.h"

namespace grove {
namespace {
// Relies on kAuto and the enumerators forming one unbroken range, -1 to 2, with Low last.
bool Valid(int choice) {
    return choice >= DeviceQualityUtils::kAuto &&
           choice <= static_cast<int>(DeviceQualityUtils::QualityType::Low);
}
}  // namespace

DeviceQualityUtils::QualityType DeviceQualityUtils::ForSystemVersion(int v) {
    if (v >= 29) return QualityType::Best;
    // An unknown version (-1) is put in the middle class here; without this case it would drop to
    // Low, as 24 does.
    if ((v >= 25 && v <= 28) || v == -1) return QualityType::Middle;
    return QualityType::Low;
}

DeviceQualityUtils::QualityType DeviceQualityUtils::GetDeviceQuality() {
    OrbApplication* facade = OrbApplication::Current();
    return ForSystemVersion(facade ? facade->GetSystemVersion() : -1);
}

int DeviceQualityUtils::Choice() {
    int choice = engine::PlayerPrefs::GetInt(kChoiceKey, kAuto);
    if (Valid(choice)) return choice;
    engine::Log::Warning(std::string(kChoiceKey) + " = " + std::to_string(choice) +
                         " is no quality; using the device's");
    return kAuto;
}

void DeviceQualityUtils::SetChoice(int choice) {
    if (!Valid(choice)) {
        engine::Log::Warning("Render quality " + std::to_string(choice) + " does not exist; not changed");
        return;
    }
    engine::PlayerPrefs::SetInt(kChoiceKey, choice);
}

DeviceQualityUtils::QualityType DeviceQualityUtils::Current() {
    int choice = Choice();
    // A stored 2 gives Low whatever the device is; only kAuto asks the device.
    return choice == kAuto ? GetDeviceQuality() : static_cast<QualityType>(choice);
}

}  // namespace grove
