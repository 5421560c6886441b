#pragma once
// Non-owning handles. The scene owns every object and component; game code keeps a Ref,
// which reads as empty from the moment its target is destroyed.
#include <memory>

namespace wb {

/// Shared by an object (or component) and every Ref to it; reset when the target is destroyed.
using LifeToken = std::shared_ptr<const bool>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, const LifeToken& life) : target_(target), life_(life) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.RawUnchecked()), life_(other.Life()) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !life_.expired() && target_; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  void Reset() { *this = Ref(); }

  T* RawUnchecked() const { return target_; }
  std::weak_ptr<const bool> Life() const { return life_; }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace wb
