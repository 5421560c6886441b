#include "ui/SpriteAnimation.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace wb {

void SpriteAnimation::Wake() {
  if (settings_.playOnAwake) PlayAnimation();
}

void SpriteAnimation::PlayAnimation() {
  renderers_.clear();
  for (RawImage* image : Object().GetComponentsInChildren<RawImage>(false))
    renderers_.push_back(image->Handle<RawImage>());
  for (Tween& fade : fades_) fade.Kill();
  fades_.assign(renderers_.size(), Tween());
  const int count = static_cast<int>(settings_.textures.size());
  // Nothing to show on, or nothing to show: the animation does not start.
  isPlaying_ = count > 0 && !renderers_.empty();
  if (!isPlaying_) return;
  frameIndex_ = std::clamp(settings_.startFrameIndex, 0, count - 1);
  timer_ = 0;
  dir_ = 1;
  rendererIndex_ = 0;
  SetTexture();
}

RawImage* SpriteAnimation::Renderer(int index) const {
  return index >= 0 && index < static_cast<int>(renderers_.size()) ? renderers_[index].Get() : nullptr;
}

void SpriteAnimation::SetTexture() {
  RawImage* image = Renderer(rendererIndex_);
  if (!image) return;
  image->SetPicture(settings_.textures[frameIndex_]);
  if (settings_.setNativeSize) image->SetNativeSize();
}

void SpriteAnimation::Fade(int renderer, float alpha) {
  RawImage* image = Renderer(renderer);
  if (!image) return;
  fades_[renderer].Kill();
  fades_[renderer] = Tweens::Alpha(*image, alpha, settings_.fadeDuration);
}

void SpriteAnimation::Update(float deltaTime) {
  if (!isPlaying_) return;
  timer_ += deltaTime;
  if (timer_ < settings_.frameDuration) return;
  timer_ -= settings_.frameDuration;  // one step a frame at most; the rest waits in the timer
  const int count = static_cast<int>(settings_.textures.size());
  frameIndex_ += dir_;
  switch (settings_.animationType) {
    case AnimationType::Loop:
      if (frameIndex_ >= count) frameIndex_ = 0;
      break;
    case AnimationType::Once:
      if (frameIndex_ >= count) {
        frameIndex_ = count - 1;
        isPlaying_ = false;
        return;
      }
      break;
    case AnimationType::Random: frameIndex_ = Random::Range(0, count); break;
    case AnimationType::PingPong:
      // With a single frame there is nowhere to turn to: it stays.
      if (frameIndex_ >= count) {
        frameIndex_ = std::max(0, count - 2);
        dir_ = -1;
      } else if (frameIndex_ < 0) {
        frameIndex_ = std::min(1, count - 1);
        dir_ = 1;
      }
      break;
  }
  if (!settings_.useFade) {
    SetTexture();
    return;
  }
  Fade(rendererIndex_, 0);
  rendererIndex_ = (rendererIndex_ + 1) % static_cast<int>(renderers_.size());
  SetTexture();
  Fade(rendererIndex_, 1);
}

void SpriteAnimation::OnDestroy() {
  for (Tween& fade : fades_) fade.Kill();
}

}  // namespace wb
