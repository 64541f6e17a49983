#pragma once
#include <vector>

#include "game/config/AwardsData.h"

namespace grove {

// The sign-in calendar (data asset "TempSignIn"): one entry per day button, in button order.
// Each entry's str_dataname is also the name of its button.
struct TempSignIn {
    std::vector<AwardsData> lis_TaskAwardData;

    static TempSignIn& Instance();
    // Authoring: seven fresh days named "day 1" ... "day 7".
    void InitSigInData();
};

}  // namespace grove
