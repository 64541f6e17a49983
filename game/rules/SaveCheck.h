#pragma once
#include <string>

#include "engine/storage/SaveDocument.h"

namespace grove {

// What an imported saved game must respect beyond the kinds of its values: counted progress
// is never negative, levels start at 1, currencies are never negative, and gold is a record.
class SaveCheck {
  public:
    // Empty when `value` may be stored under `key`, else what is wrong with it.
    static std::string Problem(const std::string& key, const engine::PrefValue& value);
    // The values of an exported save's text, or false with what is wrong (it is no complete JSON
    // document, or a value breaks the document's rules or the game's).
    static bool ReadDocument(const std::string& text, engine::SaveDocument::Entries& entries,
                             std::string& problem);
    // The name of the exported save in the data folder.
    static constexpr const char* kExportFile = "grove-save.json";
    // An import chosen in the game, applied at the next start (the running game holds the save).
    static constexpr const char* kPendingImportFile = "pending-import.json";
};

}  // namespace grove
