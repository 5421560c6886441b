#pragma once
// The guided first stage. This first version only stands in the scene; its pages come with
// the stage-play work.
#include "platform/Component.h"

namespace wb {

class PuzzlePieceController;
class HintController;

class TutorialController : public Component {
 public:
  void SetUp(PuzzlePieceController* puzzlePieceController, HintController* hintController) {}
};

}  // namespace wb
