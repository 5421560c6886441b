#pragma once
// A stage and its snapshot record (the one save.dat keeps per unfinished stage).
#include <string>
#include <vector>

#include "model/SaveData.h"
#include "model/Stage.h"

namespace wb::model {

/// Both lists present: every block's placement record, every cell's mark; the moves that
/// can be taken back when there are any.
SaveData ToSnapshot(const Stage& stage);

/// A fresh stage taken to where the snapshot left it: its mode and time, the blocks' places
/// and the cells' marks. What does not fit the stage is repaired rather than trusted: a list
/// of records of the wrong length, a record whose cells are not one place for its block (or,
/// in the check mode, not its own place), a cell taken twice, a mark the cell cannot carry.
/// Each repair adds a line to `warnings`. Absent lists leave the fresh stage's state. The
/// moves are kept only when every one fits the blocks and no place had to be repaired.
Stage FromSnapshot(Stage fresh, const SaveData& snapshot, std::vector<std::string>* warnings = nullptr);

}  // namespace wb::model
