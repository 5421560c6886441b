#pragma once
// The signals that end a game from outside (closing its terminal, Ctrl+C or Ctrl+\, a
// stop from the system) quit it as the quit button does, so the play so far is saved.
namespace wb {

class QuitSignals {
 public:
  /// Catches SIGHUP, SIGINT, SIGQUIT and SIGTERM. Once, before the front end starts.
  static void Install();
  /// Whether one of them arrived; the frame loop then quits.
  static bool Raised();
  /// The signal that arrived, 0 for none.
  static int Last();
};

}  // namespace wb
