#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
}  // namespace engine

namespace grove {

// A button of the settings window's save row. Export writes the whole save as a document into
// the data folder and copies its text to the clipboard; import takes a document from the
// clipboard (or, without one there, from that file), checks it and has the next start load it;
// statistics opens the lifetime figures.
class SaveTransferButton : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(SaveTransferButton)

    enum class Action { Export, Import, Statistics };
    Action action = Action::Export;

    // What Export and Import did, as the tip shows it.
    static std::string Export();
    static std::string Import();

    void Start() override;
    void OnClick();
};

}  // namespace grove
