#pragma once
// The records some parts keep of what they did, for tests to read (the sounds asked for, the
// toasts shown, what the silent sound output heard). A game runs for hours: a record keeps
// only its newest entries, so it never grows with the time played.
#include <cstddef>
#include <utility>
#include <vector>

namespace wb {

/// Enough for any one test to read whole; a record holds at least this many newest entries.
inline constexpr std::size_t JOURNAL_KEPT = 4096;

/// Appends `entry`, dropping the oldest JOURNAL_KEPT entries once there are twice as many.
template <class T>
void AppendToJournal(std::vector<T>& journal, T entry) {
  if (journal.size() >= 2 * JOURNAL_KEPT)
    journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(JOURNAL_KEPT));
  journal.push_back(std::move(entry));
}

}  // namespace wb
