#pragma once
// Tweens and sequences (timelines). The tween manager owns every running tween; game code
// keeps a Tween or Sequence handle, which does nothing once the tween is killed. A tween whose
// target object is destroyed kills itself.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace wb {

class UiRect;
class Graphic;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// loops = -1: endless. Yoyo plays there and back, one loop each way.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// With auto-kill off, a finished tween stays, to be rewound or played backwards.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnRewind(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  /// Created tweens play from the next frame; a paused one waits for Play().
  Tween& Pause();
  Tween& Play();

  void PlayForward();
  void PlayBackwards();
  /// Back to the start (delay included) and paused.
  void Rewind(bool includeDelay = true);
  void Restart();
  /// Jumps to the end; runs the completion callback.
  void Complete();
  /// Stops for good; with `complete`, first jumps to the end and runs the completion callback.
  void Kill(bool complete = false);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  float Duration() const;
  /// Time played in the present loop, 0..Duration().
  float Elapsed() const;

  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

/// A timeline of tweens, waits and calls. Its ease applies to the timeline as a whole.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  /// After everything so far.
  Sequence& Append(const Tween& tween);
  /// At the same time as the last appended item.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);
};

/// Factories for the tweens the game uses, and the manager's controls.
class Tweens {
 public:
  static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                     const LifeToken& target = nullptr);
  static Tween Vector(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
                      const LifeToken& target = nullptr);
  static Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                      const LifeToken& target = nullptr);

  static Tween AnchoredPosition(UiRect& rect, Vec2 to, float duration);
  static Tween AnchoredPositionX(UiRect& rect, float to, float duration);
  static Tween WorldPosition(UiRect& rect, Vec2 to, float duration);
  static Tween Size(UiRect& rect, Vec2 to, float duration);
  static Tween Scale(UiRect& rect, Vec2 to, float duration);
  static Tween Scale(UiRect& rect, float to, float duration) { return Scale(rect, Vec2{to, to}, duration); }
  static Tween Colour(Graphic& graphic, Color to, float duration);
  static Tween Alpha(Graphic& graphic, float to, float duration);
  static Tween Wait(float duration);

  static Sequence NewSequence();

  /// Reserves room for that many simultaneous tweens and sequences.
  static void SetCapacity(int tweens, int sequences);
  static int Capacity();
  static void Advance(float deltaTime);
  static void KillAll();
  static int RunningCount();
  /// Whether a running tween will move something later without anyone asking: one still in
  /// its delay, or a timeline (whose next step may follow a pause). Asked every frame.
  static bool AnyScheduled();
};

}  // namespace wb
