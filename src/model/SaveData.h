#pragma once
// The snapshot of one unfinished stage: the plain record that save.dat stores for it.
#include <optional>
#include <vector>

#include "model/GameMode.h"
#include "model/LetterBoardCS.h"
#include "model/PuzzleFitData.h"
#include "model/UndoStep.h"

namespace wb {

/// Filled in place by its users: the store shares the very object (through shared_ptr), so
/// a change to it, or to a placement record inside it, reaches the file at the next write.
/// Placement records are referred to by address while the snapshot lives, so the list is
/// built once whole and not resized afterwards.
struct SaveData {
  float elapsedTime = 0.0f;                                  // seconds used on the time bar
  GameMode gameMode = GameMode::Check;                       // the mode the stage was begun in
  std::optional<std::vector<PuzzleFitData>> puzzleFitDatas;  // one per block; absent until built
  std::optional<std::vector<LetterBoardCS>> boardStates;     // 90 cells in row order; absent until saved
  /// The moves since the stage's start, oldest first: absent when there are none (and in
  /// files written before moves could be taken back).
  std::optional<std::vector<UndoStep>> undoSteps;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace wb
