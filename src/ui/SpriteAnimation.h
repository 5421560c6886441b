#pragma once
// A picture that runs through frames: in a loop, once, at random or there and back, either
// swapping the picture in place or cross-fading between the object's image elements.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Tween.h"

namespace wb {

class SpriteAnimation : public Component {
 public:
  enum class AnimationType { Loop = 0, Once = 1, Random = 2, PingPong = 3 };

  struct Settings {
    std::vector<std::string> textures;  // the frames, by picture name
    bool playOnAwake = false;
    bool useFade = false;        // cross-fade between the image elements instead of swapping in place
    bool setNativeSize = false;  // each frame sizes its image element to the picture's own size
    float fadeDuration = 0.5f;
    float frameDuration = 2;
    AnimationType animationType = AnimationType::Loop;
    int startFrameIndex = 0;
  };
  void SetSettings(Settings settings) { settings_ = std::move(settings); }
  const Settings& GetSettings() const { return settings_; }

  /// Starts from the first frame; the image elements are those of the object and its active
  /// children at this moment.
  void PlayAnimation();
  bool IsPlaying() const { return isPlaying_; }
  int FrameIndex() const { return frameIndex_; }
  int RendererIndex() const { return rendererIndex_; }
  float Timer() const { return timer_; }
  RawImage* Renderer(int index) const;

  void Wake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void SetTexture();
  void Fade(int renderer, float alpha);
  Settings settings_;
  std::vector<Ref<RawImage>> renderers_;
  std::vector<Tween> fades_;  // one per image element, so a new fade replaces a running one
  bool isPlaying_ = false;
  int frameIndex_ = 0;
  float timer_ = 0;
  int dir_ = 1;
  int rendererIndex_ = 0;
};

}  // namespace wb
