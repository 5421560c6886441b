#pragma once

namespace wb {

/// A component the screen manager (or the root) initialises once at start-up.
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
