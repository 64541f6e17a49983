#pragma once
#include "engine/core/Event.h"
#include "game/base/Listener.h"
#include "game/config/TableEnums.h"

namespace grove {

// The timed buffs as the world reads them. A buff's countdown "BuffTime" + name runs for its
// active time plus its cool-down: while more than the cool-down is left the buff is active,
// after that it cools down, then it is free again. The buff list on the main screen switches
// buffs on; listeners per buff hear every change and ask IsActive themselves.
class Buff {
  public:
    static bool IsActive(BuffType buff);
    // Also writes the active time left (0 when not active).
    static bool IsActive(BuffType buff, double& time);
    static bool IsCooling(BuffType buff);
    // Also writes the cool-down left (0 when not cooling).
    static bool IsCooling(BuffType buff, double& time);

    // Starts a full period (active, then cooling) and tells the listeners. A buff whose active
    // time is not positive is refused (logged): it would only cool down.
    static void SetBuffTime(BuffType buff);
    // Ends the cool-down at once.
    static void CancelCooling(BuffType buff);

    static void AddCallback(BuffType buff, Listener callback);
    static void RemoveCallback(BuffType buff, const engine::ListenerKey& callback);
    // Calls the buff's listeners in the order added; a failing one is logged and skipped.
    static void DoCallback(BuffType buff);

    static std::string TimeKey(BuffType buff);
    static std::string ActiveKey(BuffType buff);

    // The table's times, never below 0 (a row with a negative or non-finite time is logged).
    static double KeepTime(BuffType buff);
    static double CoolingTime(BuffType buff);

  private:
    // Seconds left on the buff's countdown (0 when it has none). A stored end further away than
    // one full period (a changed clock, a damaged store) is logged and pulled back to one period,
    // so no buff outlasts its own times.
    static double Remaining(BuffType buff);
};

}  // namespace grove
