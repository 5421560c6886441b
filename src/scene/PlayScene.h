#pragma once
// The play screen at the 720 x 1280 reference layout: top bar, time bar with stars, the clue
// area, the 10 x 9 board, the block tray and the drag layer, and the templates of a block and
// of a letter cell.
#include "platform/Scene.h"

namespace wb {

class PlayScreen;

PlayScreen& BuildPlayScreen(SceneObject& screens);
/// One letter cell: background picture and letter, reference point at its top-left corner.
SceneObject& BuildLetterCell(SceneObject& parent);
/// One block: reference point at the middle of its left edge, cells from its top-left corner.
SceneObject& BuildBlock(SceneObject& parent);

}  // namespace wb
