#pragma once

namespace wb {

enum class ScreenId : int { Empty = 0, Title = 1, Main = 2, List = 3, Trophy = 4, Play = 5, Clear = 6 };

/// The enumerator's name ("Title"), or its decimal value when it has none.
const char* ScreenIdName(ScreenId id);

}  // namespace wb
