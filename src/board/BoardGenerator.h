#pragma once
// The 10 x 9 letter grid of the play screen. For each stage play it reads the stage's words,
// resets the cells, writes the words in, applies saved cell states and answers questions
// about the grid: the cell at a column and row, the words through a cell, where a block of
// cells sits on screen. It also runs the two board animations.
#include <array>
#include <optional>
#include <vector>

#include "board/LetterBoard.h"
#include "content/MapData.h"
#include "model/Index.h"
#include "platform/Component.h"
#include "platform/IInitializeble.h"
#include "platform/Routine.h"

namespace wb {

class StageController;

class BoardGenerator : public Component, public IInitializeble {
 public:
  static constexpr int MAP_WIDTH = 10;
  static constexpr int MAP_HEIGHT = 9;
  /// The share of free cells that vanish at the start of a fresh play.
  static constexpr float START_HIDE_SHARE = 0.35f;

  /// A cell's side before the board is laid out.
  static constexpr float DEFAULT_CELL_SIZE = 57;

  /// A cell's side in the board's own units, and on screen.
  float CellSize() const { return cellSize_; }
  float ScaledCellSize() const;

  /// The 90 cells, row by row (row 0 at the top), set with the scene.
  void SetLetterBoards(const std::array<std::array<LetterBoard*, MAP_WIDTH>, MAP_HEIGHT>& cells) {
    letterBoards_ = cells;
  }

  void Initialize() override;
  /// Reads the active stage's words from the catalogue, resets the cells, writes the words.
  void SetUp(const StageController& stages);
  void LoadData(const StageController& stages);
  void RewindBoards();
  void SetBoardMapDatas();
  /// Applies saved cell states after the blocks are set up; a state the cell cannot hold
  /// (see CanHold) is dropped, and all such drops are one warning. Without a list, a fresh
  /// start hides a share of the free cells.
  void SetSaveData(const std::optional<std::vector<LetterBoardCS>>& boardStates);
  /// Whether a cell may carry a saved state: hidden only where no word lies, a hint only on
  /// a word's cell.
  static bool CanHold(const LetterBoard& cell, LetterBoardCS state);
  std::vector<LetterBoardCS> GetBoardStates() const;
  void SetBoardsSprite();
  void StartHideBoards();
  std::vector<LetterBoard*> GetUnUsedBoards() const;
  LetterBoard* GetLetterBoard(int x, int y) const;
  const MapData& GetMapData(int i) const { return mapDatas_.at(i); }
  const std::vector<MapData>& MapDatas() const { return mapDatas_; }
  /// Reads the words from a map document directly (tests and tools use small documents).
  void SetMapDatas(std::vector<MapData> mapDatas) { mapDatas_ = std::move(mapDatas); }
  IndexRect GetLetterBoardNeighbor(int x, int y) const;
  Vec2 GetCenterPosition(const IndexRect& indexRect) const;
  Routine UnuseBoardAnimation(float waitDuration, float fadeDuration);

 private:
  std::array<std::array<LetterBoard*, MAP_WIDTH>, MAP_HEIGHT> letterBoards_{};
  std::vector<MapData> mapDatas_;
  float cellSize_ = DEFAULT_CELL_SIZE;
};

}  // namespace wb
