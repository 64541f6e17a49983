#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/config/BranchType.h"
#include "game/config/TaskData.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class Text;
struct Sprite;
}  // namespace engine

namespace grove {

class EquipProbReducesOrderRequirements;
class ModelStage;
struct FinishedTemplate;

// One order card: the vehicle, the material rows against the carried stack, and the hand-in.
// Gold and experience are credited at the tap; the flights and the drive-off only show it.
class TaskItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(TaskItem)
    TaskItem() = default;
    TaskItem(const TaskItem& other);

    // One material row on the card.
    struct TaskUIData {
        BranchType branchType = BranchType::None;
        int i_needCount = 0;
        engine::Ref<engine::GameObject> go_This;
        engine::Ref<engine::GameObject> go_complete_0;
        engine::Ref<engine::GameObject> go_complete_1;
        engine::Ref<engine::Image> img_icon;
        engine::Ref<engine::Text> tx_count;
        // What the hand-in leaves of the material, shown while another card asks for it too.
        engine::Ref<engine::Text> tx_left;
        int Count = 0;
    };

    // Set by content.
    engine::Ref<engine::GameObject> go_TaskData;
    engine::Ref<engine::CanvasGroup> cg_award;
    engine::Ref<engine::Image> img_finished;
    engine::Ref<engine::Image> img_car;
    engine::Ref<engine::Image> img_bg;
    engine::Ref<engine::Image> img_award;
    std::shared_ptr<engine::Sprite> sp_bg_common, sp_bg_common_complete, sp_bg_special,
        sp_bg_special_complete, sp_award_common, sp_award_special;
    engine::Ref<engine::Button> btn_Self;
    engine::Ref<engine::Text> tx_Award;
    // Shows the card's model stage, where the vehicle drives off.
    engine::Ref<engine::RawImage> img_model;

    // Run-time state.
    TaskData taskData;
    // The card is done (drive-off over or timed out): the board removes it.
    ED_1Param<TaskItem*> ED_GetAward;
    // The tap handed the order in: the board replaces it in the saved list at once.
    ED_1Param<TaskItem*> ED_HandIn;
    bool b_Init = false;
    bool b_Special = false;
    bool b_Common = false;
    bool b_CommonGet = false;
    int64_t i_Award = 0;
    std::vector<TaskUIData> lis_TaskUIDatas;

    // Seconds after the tap at which the card goes even if the drive-off never reports.
    static constexpr float kHandInTimeout = 3.0f;

    void SetTaskData(const TaskData& data);
    void UpdateTask();
    void OnClickSelf();
    // The vehicle has left (its animation event, or the time-out): raises ED_GetAward once.
    void OutScene();
    static void DoShank(engine::Transform* t, float size);

    // The stage the drive-off plays on (made on first use).
    ModelStage* Stage();

    // ---- the order's numbers

    // n - trunc(n x r), the product in 32-bit float as the cards have always shown it.
    static int Required(int needCount, float reduction);
    // Sum of count x price per row, tripled for a special order; rows of unknown materials pay 0.
    static int64_t AwardOf(const TaskData& data);
    // The award plus trunc(award x bonus).
    static int64_t WithGoldBonus(int64_t award, float bonus);
    // What every material of the order needs, rows of the same material summed.
    static std::map<BranchType, int> NeedPerMaterial(const std::vector<TaskUIData>& rows, float reduction);
    // Carried counts, through the stack of the character.
    static int Carried(BranchType type);
    // Takes every material's need off the stack, or nothing at all; false when one was short.
    static bool SpendAll(const std::map<BranchType, int>& need);
    static float Reduction();
    static float GoldBonus();
    // Whether another card of the same strip, still open, asks for the material.
    bool OtherCardWants(BranchType type) const;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    static std::shared_ptr<engine::Sprite> Icon(const std::string& name);
    static void ShowIcon(engine::Image* image, const std::string& name);
    void ShowVehicle(const FinishedTemplate& vehicle);
    void Subscribe();
    void Unsubscribe();
    void OnReductionChanged() { UpdateTask(); }
    void StartFlights(int64_t gold);
    void DriveOff();
    void RemoveRows();

    bool subscribed_ = false;
    bool outScene_ = false;
    engine::ListenerKey propCountListener_{};
    engine::Ref<engine::GameObject> finished_;
    engine::Ref<engine::GameObject> model_;
    engine::Ref<engine::GameObject> stage_;
    engine::Ref<EquipProbReducesOrderRequirements> reductionProbe_;
};

}  // namespace grove
