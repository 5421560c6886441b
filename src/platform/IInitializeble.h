#pragma once
// Two small contracts between a component and whoever owns it: set up once at start-up, and
// refreshed from the model every time the screen holding it is shown. The screen manager
// finds them beneath each screen; the stores and the play code implement them.

namespace wb {

/// A component its owner initialises once at start-up.
class IInitializeble {
 public:
  virtual ~IInitializeble() = default;
  virtual void Initialize() = 0;
};

/// A component refreshed from the model every time the screen holding it is shown.
class IRewindable {
 public:
  virtual ~IRewindable() = default;
  virtual void Rewind() = 0;
};

}  // namespace wb
