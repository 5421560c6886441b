#include "board/BoardGenerator.h"

#include <algorithm>
#include <cmath>

#include "content/MapDocumentReader.h"
#include "persistence/StageController.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace wb {

void BoardGenerator::Initialize() { cellSize_ = Rect().Width() / MAP_WIDTH; }

// Read from the board's scale each time, so a resized window is right at once.
float BoardGenerator::ScaledCellSize() const { return cellSize_ * Rect().WorldScale().x; }

void BoardGenerator::SetUp(const StageController& stages) {
  LoadData(stages);
  RewindBoards();
  SetBoardMapDatas();
}

void BoardGenerator::LoadData(const StageController& stages) {
  mapDatas_.clear();
  TextResource document = stages.GetActiveMapData();
  mapDatas_ = MapDocumentReader::Read(document.text, document.name);
}

void BoardGenerator::RewindBoards() {
  for (int y = 0; y < MAP_HEIGHT; ++y)
    for (int x = 0; x < MAP_WIDTH; ++x) {
      LetterBoard* cell = letterBoards_[y][x];
      if (!cell) continue;
      cell->Rewind();
      cell->Cell = std::make_shared<CellData>(x, y, "");
    }
}

void BoardGenerator::SetBoardMapDatas() {
  for (int i = 0; i < static_cast<int>(mapDatas_.size()); ++i) {
    const MapData& word = mapDatas_[i];
    if (word.infos.size() < 2) continue;  // the reader refuses such words; never index past them
    bool vertical = word.infos[0].xIndex == word.infos[1].xIndex;
    for (const auto& info : word.infos) {
      LetterBoard* cell = GetLetterBoard(info.xIndex, info.yIndex);
      if (!cell) {
        Log::Info("보드 Data 에러");
        break;
      }
      cell->Cell = std::make_shared<CellData>(info.xIndex, info.yIndex, info.letter);
      cell->SetLetter(info.letter);
      cell->BoardState = LetterBoard::State::StartCompleted;
      (vertical ? cell->SeroMapDataIndex : cell->GaroMapDataIndex) = i;
    }
  }
}

void BoardGenerator::SetSaveData(const std::optional<std::vector<LetterBoardCS>>& boardStates) {
  if (!boardStates) {
    StartHideBoards();
    return;
  }
  // A longer list than the grid applies only its first 90 entries.
  int count = std::min<int>(static_cast<int>(boardStates->size()), MAP_WIDTH * MAP_HEIGHT);
  int refused = 0;
  for (int i = 0; i < count; ++i) {
    LetterBoard* cell = letterBoards_[i / MAP_WIDTH][i % MAP_WIDTH];
    if (!cell) continue;
    LetterBoardCS state = (*boardStates)[i];
    if (!CanHold(*cell, state)) {
      ++refused;
      state = LetterBoardCS::None;
    }
    cell->ChangedState = state;
  }
  if (refused > 0)
    Log::Warning("the saved stage marks " + std::to_string(refused) +
                 " cells in a way the stage does not allow (a hidden word cell or a hint off the words); "
                 "they start unmarked");
}

bool BoardGenerator::CanHold(const LetterBoard& cell, LetterBoardCS state) {
  const bool wordCell = cell.BoardState != LetterBoard::State::Unused;
  switch (state) {
    case LetterBoardCS::None: return true;
    // Only free cells vanish: a hidden word cell could never take its block.
    case LetterBoardCS::Hide: return !wordCell;
    case LetterBoardCS::Hint: return wordCell;
  }
  return false;
}

std::vector<LetterBoardCS> BoardGenerator::GetBoardStates() const {
  std::vector<LetterBoardCS> states;
  states.reserve(static_cast<std::size_t>(MAP_WIDTH) * MAP_HEIGHT);
  for (auto& row : letterBoards_)
    for (LetterBoard* cell : row) states.push_back(cell ? cell->ChangedState : LetterBoardCS::None);
  return states;
}

void BoardGenerator::SetBoardsSprite() {
  for (auto& row : letterBoards_)
    for (LetterBoard* cell : row) {
      if (!cell) continue;
      if (cell->ChangedState == LetterBoardCS::Hide) cell->PlayHideAnimation(1);
      else if (cell->ChangedState == LetterBoardCS::Hint) cell->SetSprite(LetterBoard::SpriteKind::Hint);
      else if (cell->BoardState == LetterBoard::State::StartCompleted)
        cell->SetSprite(LetterBoard::SpriteKind::StartComplete);
    }
}

void BoardGenerator::StartHideBoards() {
  std::vector<LetterBoard*> free = GetUnUsedBoards();
  int n = static_cast<int>(static_cast<float>(free.size()) * START_HIDE_SHARE);
  for (int i = 0; i < n; ++i) {
    int k = Random::Range(0, static_cast<int>(free.size()));
    free[k]->PlayHideAnimation(1);
    free.erase(free.begin() + k);
  }
}

std::vector<LetterBoard*> BoardGenerator::GetUnUsedBoards() const {
  std::vector<LetterBoard*> free;
  for (auto& row : letterBoards_)
    for (LetterBoard* cell : row)
      if (cell && !cell->HasFittedPuzzlePiece() && cell->BoardState == LetterBoard::State::Unused &&
          cell->ChangedState == LetterBoardCS::None)
        free.push_back(cell);
  return free;
}

LetterBoard* BoardGenerator::GetLetterBoard(int x, int y) const {
  if (x < 0 || y < 0 || x >= MAP_WIDTH || y >= MAP_HEIGHT) return nullptr;
  return letterBoards_[y][x];
}

IndexRect BoardGenerator::GetLetterBoardNeighbor(int x, int y) const {
  auto unused = [&](int cx, int cy) {
    LetterBoard* cell = GetLetterBoard(cx, cy);
    return !cell || cell->BoardState == LetterBoard::State::Unused;
  };
  int left = x;
  while (left >= 0 && !unused(left, y)) --left;
  int right = x;
  while (right < MAP_WIDTH && !unused(right, y)) ++right;
  int up = y;
  while (up >= 0 && !unused(x, up)) --up;
  int down = y;
  while (down < MAP_HEIGHT && !unused(x, down)) ++down;
  return IndexRect(std::min(x, left + 1), std::max(x, right - 1), std::min(y, up + 1), std::max(y, down - 1));
}

Vec2 BoardGenerator::GetCenterPosition(const IndexRect& r) const {
  Vec2 scale = Rect().WorldScale();
  float s = cellSize_ * scale.x;
  Vec2 size = Rect().Size().Scaled(scale);
  Vec2 corner = Rect().WorldPosition() - size.Scaled(Rect().pivot);
  return {corner.x + s * r.xMin, corner.y + s * (MAP_HEIGHT - 1 - r.yMax) + s * r.Height() * 0.5f};
}

Routine BoardGenerator::UnuseBoardAnimation(float waitDuration, float fadeDuration) {
  for (int y = 0; y < MAP_HEIGHT; ++y) {
    bool started = false;
    for (LetterBoard* cell : letterBoards_[y]) {
      if (cell && cell->BoardState == LetterBoard::State::Unused && cell->ChangedState == LetterBoardCS::None) {
        cell->PlayHideAnimation(fadeDuration);
        started = true;
      }
    }
    if (started) co_await WaitSeconds{waitDuration};
  }
  co_await WaitSeconds{fadeDuration};
}

}  // namespace wb
