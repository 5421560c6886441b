#pragma once
// The stage number as the player reads it in the stage popups and on the main menu: "12 단계" for
// stage index 11.
#include <string>

namespace wb {

inline std::string StageNumberText(int stageIndex) { return std::to_string(stageIndex + 1) + " 단계"; }

}  // namespace wb
