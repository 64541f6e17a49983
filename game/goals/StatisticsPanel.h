#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace grove {

// The lifetime figures of the save, one row each: a label and its value.
class StatisticsPanel : public UITool {
  public:
    ENGINE_CLONEABLE(StatisticsPanel)

    static constexpr const char* kPath = "UI/Prefabs/StatisticsPanel";

    // Set by content: the close button and one label and value text per row, in Rows' order.
    engine::Ref<engine::Button> btn_close;
    std::vector<engine::Ref<engine::Text>> tx_Labels;
    std::vector<engine::Ref<engine::Text>> tx_Values;

    // The string-table key of each row's label and its value as shown.
    static std::vector<std::pair<std::string, std::string>> Rows();
    // Opens the window in the window layer.
    static void Show();

    void SuperOnStart() override;
    void OnClickClose();
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    bool closed_ = false;
};

}  // namespace grove
