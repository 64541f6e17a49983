#pragma once
#include <string>

#include "engine/storage/PrefsDatabase.h"

namespace grove {

// What an imported saved game must respect beyond the kinds of its values: counted progress
// is never negative, levels start at 1, currencies are never negative, and gold is a record.
class SaveCheck {
  public:
    // Empty when `value` may be stored under `key`, else what is wrong with it.
    static std::string Problem(const std::string& key, const engine::PrefValue& value);
};

}  // namespace grove
