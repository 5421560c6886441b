#pragma once
// A background of two tiles side by side that drifts sideways forever: each tile that has
// left the view on one side takes its place again beyond the other.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace wb {

class ScrollingImage : public Component {
 public:
  void SetTiles(SceneObject* first, SceneObject* second);
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  /// Reference units a second; positive drifts to the left.
  void SetMoveSpeed(float speed) { moveSpeed_ = speed; }

  /// Lays the tiles side by side from x = 0 and starts the drift.
  void Play();
  bool IsPlaying() const { return isPlaying_; }
  float Width() const { return width_; }

  void Wake() override;
  void Update(float deltaTime) override;

 private:
  Ref<SceneObject> tiles_[2];
  bool playOnAwake_ = false;
  float moveSpeed_ = 10;
  float width_ = 0;
  bool isPlaying_ = false;
};

}  // namespace wb
