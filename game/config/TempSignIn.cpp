/*
 * Loads the sign-in days from their data asset through a cached instance, which has an empty list
 * when the asset is absent, and can replace that list with seven blank, named days.
 */
#include "game/config/TempSignIn.h"

#include <string>

#include "game/config/DataAsset.h"

namespace grove {

TempSignIn& TempSignIn::Instance() {
    return DataAsset::Cached<TempSignIn>([] {
        TempSignIn s;
        if (auto json = DataAsset::Load("TempSignIn"))
            DataAsset::ReadList(*json, "lis_TaskAwardData", s.lis_TaskAwardData, "TempSignIn");
        return s;
    });
}

void TempSignIn::InitSigInData() {
    lis_TaskAwardData.clear();
    for (int day = 1; day <= 7; ++day) {
        AwardsData data;
        data.str_dataname = "day " + std::to_string(day);
        lis_TaskAwardData.push_back(std::move(data));
    }
}

}  // namespace grove
