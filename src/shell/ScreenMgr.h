#pragma once
// Owns the screens: shows exactly one at a time, switching at once or through a fade of a
// full-screen cover to opaque and back, the switch happening while the cover is opaque.
#include <vector>

#include "platform/Graphic.h"
#include "platform/IInitializeble.h"
#include "platform/Listeners.h"
#include "platform/MonoSingleton.h"
#include "platform/Tween.h"
#include "shell/GameScreen.h"

namespace wb {

class ScreenMgr : public MonoSingleton<ScreenMgr>, public IInitializeble {
 public:
  /// Each half of every screen fade, in seconds.
  static constexpr float FADE_TIME = 0.25f;

  void SetScreens(std::vector<GameScreen*> screens) { screens_ = std::move(screens); }
  void SetFader(Image* fader) { fader_ = fader ? fader->Handle<Image>() : Ref<Image>(); }

  void Wake() override { SetInstance(); }
  void Initialize() override;
  bool ShowScreenById(ScreenId screenId, bool rewind, const ObjectArray* objects, bool useFade, float fadeTime);
  void RestartScreen(bool rewind, const ObjectArray* objects, bool useFade, float fadeTime);
  void ShowScreen(GameScreen& screen, bool rewind, const ObjectArray* objects);
  void ShowScreenWithFade(GameScreen& gameScreen, bool rewind, const ObjectArray* objects, float fadeTime);
  GameScreen* GetScreenInfo(ScreenId id) const;
  void SetMatchWidthOrHeight();
  /// The width-or-height rule for every active UI scaler on `under` and beneath it (the
  /// popup manager applies it to its own subtree).
  static void ApplyMatchWidthOrHeight(SceneObject& under);
  /// The width-or-height match for a screen: 1 (follow the height) when wider than 9:16.
  static float MatchFor(int widthPixels, int heightPixels);

  Listeners<ScreenId>& OnScreenChanged() { return onScreenChanged_; }
  bool IsFading() const { return isFading_; }
  void SetIsFading(bool fading) { isFading_ = fading; }
  GameScreen* ActiveScreen() const { return activeScreen_.Get(); }

 private:
  std::vector<GameScreen*> screens_;
  Ref<Image> fader_;
  Listeners<ScreenId> onScreenChanged_;
  bool isFading_ = false;
  Ref<GameScreen> activeScreen_;
};

}  // namespace wb
