#pragma once
// A burst of small pictures flying out from the object's centre, falling and fading, each
// time the object is shown (the clear celebration). Purely for the eye: it draws from a
// random source of its own, so the game's seeded draws stay as they are.
#include <random>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace wb {

class Image;

class ParticleBurst : public Component {
 public:
  static constexpr int COUNT = 36;
  static constexpr float LIFETIME = 1.4f;

  void SetPicture(std::string picture) { picture_ = std::move(picture); }
  void OnEnable() override;
  void Update(float deltaTime) override;
  int Alive() const;

 private:
  struct Particle {
    Ref<Image> image;
    Vec2 velocity;
    float age = 0;
    float size = 0;
  };
  std::string picture_;
  std::vector<Particle> particles_;
  std::minstd_rand random_{20240611u};
};

}  // namespace wb
