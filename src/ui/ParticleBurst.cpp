#include "ui/ParticleBurst.h"

#include <cmath>

#include "platform/Graphic.h"
#include "platform/SceneObject.h"

namespace wb {
namespace {
constexpr float GRAVITY = -900;  // reference units per second squared
// Warm colours of the celebration.
constexpr Color TINTS[] = {Color::Hex(0xFFC83D), Color::Hex(0xFF8A3D), Color::Hex(0x4CB3A2), Color::Hex(0x5B8DEF),
                           Color::Hex(0xE2608A)};
}  // namespace

void ParticleBurst::OnEnable() {
  for (Particle& p : particles_)
    if (Image* image = p.image.Get()) image->Object().Destroy();
  particles_.clear();
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < COUNT; ++i) {
    SceneObject& o = Object().AddChild("Bit");
    float size = 18 + 18 * unit(random_);
    o.Rect().Place({0.5f, 0.5f}, {0, 0}, {size, size}, {0.5f, 0.5f});
    Image& image = o.AddComponent<Image>();
    image.SetPicture(picture_);
    image.SetTakesHits(false);
    image.SetColor(TINTS[i % std::size(TINTS)]);
    float angle = 6.2831853f * unit(random_);
    float speed = 260 + 420 * unit(random_);
    particles_.push_back({image.Handle<Image>(), {std::cos(angle) * speed, std::sin(angle) * speed + 260}, 0, size});
  }
}

void ParticleBurst::Update(float dt) {
  for (Particle& p : particles_) {
    Image* image = p.image.Get();
    if (!image || p.age >= LIFETIME) continue;
    p.age += dt;
    p.velocity.y += GRAVITY * dt;
    UiRect& r = image->Object().Rect();
    r.anchoredPosition += p.velocity * dt;
    Color c = image->GetColor();
    c.a = std::max(0.f, 1 - p.age / LIFETIME);
    image->SetColor(c);
    if (p.age >= LIFETIME) image->Object().SetActive(false);
  }
}

int ParticleBurst::Alive() const {
  int alive = 0;
  for (const Particle& p : particles_) alive += p.image && p.age < LIFETIME;
  return alive;
}

}  // namespace wb
