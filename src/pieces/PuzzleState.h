#pragma once

namespace wb {

/// Where the followed press stands.
enum class PuzzleState { None = 0, Down = 1, Touching = 2, Animation = 3 };

/// The judgement of a dragged block's present place.
enum class PuzzleDropableState { Non = 0, Wrong = 1, RightAnswer = 2 };

}  // namespace wb
