#pragma once
// The word hints of the play screen: clues of tapped words, the bought meaning hint and the
// boom hint. This first version answers the tray's calls; the clue panel and the bought hints
// come with the stage-play work.
#include "board/LetterBoard.h"
#include "platform/Component.h"
#include "shell/IInitializeble.h"

namespace wb {

class HintController : public Component, public IInitializeble, public IRewindable {
 public:
  void Initialize() override {}
  void Rewind() override {}
  void Hide() {}
  void OnCheckModeLetterBoardClick(LetterBoard& letterBoard) {}
  void OnUnCheckModeLetterBoardClick(LetterBoard& letterBoard) {}
};

}  // namespace wb
