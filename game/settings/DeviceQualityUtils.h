#pragma once

namespace grove {

// The device's class by its Android API level (the facade's GetSystemVersion, -1 unknown), and
// the render quality in force: the player's choice in the settings, or the device's class.
class DeviceQualityUtils {
  public:
    enum class QualityType : int { Best = 0, Middle = 1, Low = 2 };

    static constexpr const char* kChoiceKey = "RenderQuality";
    // Stored choice meaning "as the device is".
    static constexpr int kAuto = -1;

    static QualityType GetDeviceQuality();
    static QualityType ForSystemVersion(int apiLevel);

    // kAuto or a QualityType; a stored value that is neither is logged and reads kAuto.
    static int Choice();
    static void SetChoice(int choice);
    static QualityType Current();
};

}  // namespace grove
