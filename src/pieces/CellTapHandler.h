#pragma once
// Who hears the taps on grid cells that the tray does not turn into a drag (the word hints,
// one layer up), and hides what it shows when a drag begins.
namespace wb {

class LetterBoard;

class CellTapHandler {
 public:
  virtual ~CellTapHandler() = default;
  virtual void Hide() = 0;
  virtual void OnCheckModeLetterBoardClick(LetterBoard& letterBoard) = 0;
  virtual void OnUnCheckModeLetterBoardClick(LetterBoard& letterBoard) = 0;
};

}  // namespace wb
