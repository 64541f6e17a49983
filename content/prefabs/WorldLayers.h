#pragma once

namespace grove::content {

// Physics layers of the world. The character's collect volume is on 10 and its harvest volume
// on 11 (the layers the drops and trees listen for).
constexpr int kTreeLayer = 8;
constexpr int kDropLayer = 9;
constexpr int kCollectLayer = 10;
constexpr int kHarvestLayer = 11;

// Only the pairs that mean something touch: trees with the harvest volume, drops with the
// collect volume.
void SetWorldLayerMatrix();

}  // namespace grove::content
