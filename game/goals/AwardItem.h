#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TaskAwardData.h"
#include "game/save/Scientific.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace grove {

// Shows and pays one reward: diamonds, gold, blueprints or an equipment item.
class AwardItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(AwardItem)

    engine::Ref<engine::Image> img_Icon;
    engine::Ref<engine::Text> tx_count;
    // The equipment tile (shown for equipment rewards).
    engine::Ref<engine::GameObject> equipItem;
    TaskAwardData taskAwardData;

    void SetData(const TaskAwardData& d);
    // Pays at once; the flight to the counter only shows it.
    void GetAward();

    // Gold goes to the live counter, or straight to the saved amount when no counter exists.
    static void AddGold(const Scientific& gold);
    static void AddGold(int64_t gold);
    // A whole, non-negative amount as plain digits (what the big-number parser reads).
    static std::string DigitsOf(double amount);
    // The text after "x" of a reward's count.
    static std::string CountText(const TaskAwardData& d);
    // The icon-atlas sprite of a reward's kind ("Diamond", "Gold", "drawing_" + the kind).
    static std::string IconName(const TaskAwardData& d);

    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void FindParts();
    void Fly(const std::string& path, int count);
};

}  // namespace grove
