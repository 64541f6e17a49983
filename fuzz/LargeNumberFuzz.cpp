// The big-number text parser and everything that works on what it gives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "game/save/LargeNumberController.h"

using grove::LargeNumberController;
using grove::Scientific;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first four bytes also give a factor; the whole input is the digit text.
    float factor = 0;
    if (size >= sizeof factor) std::memcpy(&factor, data, sizeof factor);

    Scientific a = LargeNumberController::ToScientificCountForTemp(text);
    Scientific b = LargeNumberController::ToScientificCountForTemp(text.substr(size / 2));
    if (a.scientificCounts.size() != Scientific::kTerms) __builtin_trap();
    for (const auto& term : a.scientificCounts)
        if (term.UnitNumber < 0 || term.UnitNumber > 999) __builtin_trap();

    LargeNumberController::ToText(a);
    LargeNumberController::ToText(text);
    Scientific sum = LargeNumberController::Addition(a, b);
    if (LargeNumberController::CompareTheSize(sum, a) < 0) __builtin_trap();
    Scientific diff = LargeNumberController::Subtraction(sum, b);
    if (LargeNumberController::CompareTheSize(diff, a) != 0) __builtin_trap();
    LargeNumberController::Subtraction(b, sum);
    Scientific product = LargeNumberController::Multiplication(a, factor);
    for (int i = 0; i + 1 < Scientific::kTerms; ++i)
        if (product.scientificCounts[i].UnitNumber < 0 || product.scientificCounts[i].UnitNumber > 999)
            __builtin_trap();
    LargeNumberController::ToText(product);
    product.GetDouble();
    LargeNumberController::AnalysisPowerForString(text);
    LargeNumberController::GetUnitSymbol(static_cast<double>(factor));
    LargeNumberController::GetNewUnitSortSymbol(text);
    return 0;
}
