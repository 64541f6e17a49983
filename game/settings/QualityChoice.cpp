/*
 * Translates between row positions and stored quality choices through kChoices, because the row's
 * order differs from the enum's: a stored 2 (Low) is option 1, and a stored 0 (Best) is option 3.
 */
#include "game/settings/QualityChoice.h"

#include "game/settings/DeviceQualityUtils.h"
#include "game/settings/RenderQuality.h"

namespace grove {
namespace {
using Q = DeviceQualityUtils::QualityType;
// Row option -> stored choice.
constexpr int kChoices[] = {DeviceQualityUtils::kAuto, static_cast<int>(Q::Low), static_cast<int>(Q::Middle),
                            static_cast<int>(Q::Best)};
}  // namespace

int QualityChoice::Selected() const {
    int choice = DeviceQualityUtils::Choice();
    for (int i = 0; i < 4; ++i)
        if (kChoices[i] == choice) return i;
    return 0;
}

void QualityChoice::Apply(int index) {
    if (index < 0 || index >= 4) return;
    // Must be stored before Refresh, which reads the quality in force back from
    // DeviceQualityUtils.
    DeviceQualityUtils::SetChoice(kChoices[index]);
    if (RenderQuality* quality = RenderQuality::Current()) quality->Refresh();
}

}  // namespace grove
