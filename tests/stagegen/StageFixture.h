#pragma once
// Small stages written out cell by cell for the validator and generator tests.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wordgen/Hangul.h"
#include "wordgen/Stage.h"
#include "wordgen/WordGrid.h"

namespace wb::fixture {

/// A word from its first cell, written the way the generator writes it.
inline MapData Word(const std::string& answer, const std::string& clue, int x, int y, bool vertical) {
  MapData word;
  word.answer = answer;
  word.ask = clue;
  auto syllables = SplitHangulSyllables(answer);
  for (int k = 0; k < static_cast<int>(syllables->size()); ++k)
    word.infos.push_back({x + (vertical ? 0 : k), y + (vertical ? k : 0), (*syllables)[k]});
  return word;
}

/// A block over the given cells, with the letters the words put there.
inline PuzzlePieceData Block(const std::vector<MapData>& words, std::initializer_list<std::pair<int, int>> cells) {
  WordGrid grid(words);
  std::vector<std::shared_ptr<CellData>> cellDatas;
  for (auto [x, y] : cells)
    cellDatas.push_back(std::make_shared<CellData>(x, y, grid.IsWordCell(x, y) ? grid.Letter(x, y) : "가"));
  return PuzzlePieceData(std::move(cellDatas));
}

/// A clean little stage that keeps every rule:
///
///     . 사 과 나 무 .        across 사과나무 (1,1), 개나리 (4,3)
///     . .  일 .  지 .        down   과일 (2,1), 무지개 (4,1)
///     . .  .  .  개 나 리
///
/// Blocks: 사과, 일, 나무+지 (an L at the crossing), 나리; 개 is given.
inline Stage SmallStage() {
  Stage stage;
  stage.words = {
      Word("사과나무", "가을이면 빨간 열매가 주렁주렁 달리는 나무", 1, 1, false),
      Word("개나리", "이른 봄 울타리에 노랗게 피는 꽃", 4, 3, false),
      Word("과일", "먹을 수 있는 열매를 통틀어 이르는 말", 2, 1, true),
      Word("무지개", "비 갠 뒤 하늘에 걸리는 일곱 빛깔 띠", 4, 1, true),
  };
  stage.blocks = {
      Block(stage.words, {{1, 1}, {2, 1}}),
      Block(stage.words, {{2, 2}}),
      Block(stage.words, {{3, 1}, {4, 1}, {4, 2}}),
      Block(stage.words, {{5, 3}, {6, 3}}),
  };
  return stage;
}

/// The small stage with every answer asked by another clue, as a second use of its answers
/// would ask them.
inline Stage AskedAnew(const std::string& how) {
  Stage stage = SmallStage();
  for (auto& word : stage.words) word.ask = how + " " + word.ask;
  return stage;
}

}  // namespace wb::fixture
