// The big-number text parser and everything that works on what it gives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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
    // Copied as raw bytes, since the input need not be aligned for a float. The factor can be
    // negative, infinite or not a number, and stays 0 for inputs under four bytes.
    if (size >= sizeof factor) std::memcpy(&factor, data, sizeof factor);

    Scientific a = LargeNumberController::ToScientificCountForTemp(text);
    // The second number is the later half of the same text: \"123456\" also gives \"456\".
    Scientific b = LargeNumberController::ToScientificCountForTemp(text.substr(size / 2));
    for (int i = 0; i < Scientific::kTerms; ++i) {
        int term = a.scientificCounts[i].UnitNumber;
        // Each term must lie in 0 to 999, except the last, which has no upper bound here.
        if (term < 0 || (i + 1 < Scientific::kTerms && term > 999)) __builtin_trap();
    }

    LargeNumberController::ToText(a);
    LargeNumberController::ToText(text);
    Scientific sum = LargeNumberController::Addition(a, b);
    if (LargeNumberController::CompareTheSize(sum, a) < 0) __builtin_trap();
    Scientific diff = LargeNumberController::Subtraction(sum, b);
    // A sum that saturated has lost what a subtraction would give back.
    bool saturated = sum.scientificCounts[Scientific::kTerms - 1].UnitNumber == 2147483647;
    // Adding b and taking it away again must give back a exactly.
    if (!saturated && LargeNumberController::CompareTheSize(diff, a) != 0) __builtin_trap();
    // The operands the other way round; the result is not checked.
    LargeNumberController::Subtraction(b, sum);
    Scientific product = LargeNumberController::Multiplication(a, factor);
    // Stops short of the last term, which may pass 999.
    for (int i = 0; i + 1 < Scientific::kTerms; ++i)
        if (product.scientificCounts[i].UnitNumber < 0 || product.scientificCounts[i].UnitNumber > 999)
            __builtin_trap();
    LargeNumberController::ToText(product);
    product.GetDouble();
    std::string why;
    // Writing a number as a record and reading it back must succeed and compare equal.
    auto record = Scientific::FromRecord(a.ToRecord(), why);
    if (!record || LargeNumberController::CompareTheSize(*record, a) != 0) __builtin_trap();
    // The raw input as a record may well be refused, so only the call itself is tried.
    Scientific::FromRecord(text, why);
    LargeNumberController::AnalysisPowerForString(text);
    LargeNumberController::GetUnitSymbol(static_cast<double>(factor));
    LargeNumberController::GetNewUnitSortSymbol(text);
    return 0;
}
