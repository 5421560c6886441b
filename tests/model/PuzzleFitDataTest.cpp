#include <gtest/gtest.h>

#include "model/PuzzleFitData.h"

namespace wb {
namespace {

TEST(PuzzleFitDataTest, BasicDataIsOffTheBoardWithoutMarks) {
  const PuzzleFitData data = PuzzleFitData::BasicData(3, 2);
  EXPECT_EQ(data.index, 3);
  EXPECT_EQ(data.notFitIndex, 3);
  EXPECT_EQ(data.boardIndices, (std::vector<Index>{{-1, -1}, {-1, -1}}));
  EXPECT_EQ(data.boardStates, (std::vector<LetterBoardCS>{LetterBoardCS::None, LetterBoardCS::None}));
  EXPECT_FALSE(data.IsFitted());
}

TEST(PuzzleFitDataTest, SetNotFitTakesTheBlockOffAndKeepsItsHintMarks) {
  PuzzleFitData data = PuzzleFitData::BasicData(0, 3);
  data.boardIndices = {{4, 2}, {5, 2}, {6, 2}};
  data.boardStates[1] = LetterBoardCS::Hint;
  EXPECT_TRUE(data.IsFitted());
  data.SetNotFit();
  EXPECT_FALSE(data.IsFitted());
  EXPECT_EQ(data.boardIndices, (std::vector<Index>(3, Index{-1, -1})));
  EXPECT_EQ(data.boardStates[1], LetterBoardCS::Hint);
}

TEST(PuzzleFitDataTest, AnEmptyRecordIsNeverFitted) {
  PuzzleFitData data;
  EXPECT_EQ(data.index, 0);
  EXPECT_EQ(data.notFitIndex, -1);
  EXPECT_FALSE(data.IsFitted());
  data.SetNotFit();
  EXPECT_TRUE(data.boardIndices.empty());
}

}  // namespace
}  // namespace wb
