#pragma once
// A robot that plays the active stage through the same input path as a finger: it knows
// each block's answer cells from the stage documents, scrolls the tray with the wheel until
// the block is in view, presses it, lifts it upwards, carries it so every cell lands on its
// cell, releases, and waits for the glide.
#include <functional>
#include <optional>

#include "model/Index.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Routine.h"

namespace wb {

class PuzzlePieceController;
class PuzzlePiece;
class TutorialController;
class HintController;
class SceneObject;

class RobotPlayer : public Component {
 public:
  void SetController(PuzzlePieceController* controller) { controller_ = controller; }
  /// The play screen whose buttons the robot presses (hints, tutorial pages).
  void SetPlayScreen(SceneObject* playScreen) { playScreen_ = playScreen; }
  /// Stops after this many blocks (none: until the tray is empty).
  void SetBlockLimit(std::optional<int> limit) { limit_ = limit; }
  /// Called once when the robot has done what it was asked.
  void SetOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }

  /// Places the block at the cells whose top-left cell is `at` (its own place by default).
  Routine PlaceBlock(PuzzlePiece* block, std::optional<Index> at = std::nullopt);
  /// Lifts a block off the board (hold, then move) and puts it at its own place.
  Routine MoveBoardBlock(PuzzlePiece* block);
  Routine PlayAll();
  /// Taps the middle of an object's rectangle with a real press and release.
  Routine Tap(SceneObject& object);
  /// Does what the tutorial's page asks, or presses its next button.
  Routine FollowTutorialPage();

  void Start() override;
  int Placed() const { return placed_; }

 private:
  Routine Slide(Vec2 from, Vec2 to, int steps);
  Routine WaitUntilIdle();
  Vec2 DropPointFor(PuzzlePiece& block, Index topLeft) const;

  PuzzlePieceController* controller_ = nullptr;
  SceneObject* playScreen_ = nullptr;
  std::optional<int> limit_;
  std::function<void()> onFinished_;
  int placed_ = 0;
  static constexpr int POINTER = 7;  // the robot's finger
};

}  // namespace wb
