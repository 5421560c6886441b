#pragma once
// The single-instance base of every manager. The slots belong to the running game (its
// EngineServices), so a new game starts with none claimed. A manager claims its slot when it wakes
// (SetInstance); everyone else reaches it through Instance(), which finds it in the scene.
// A manager is part of the scene set-up: one asked for that the scene does not hold is a
// mistake of the set-up, logged as an error (and stopped at in a debug build), never made up
// on the spot. Once the application quits, Instance() answers none.
#include <cassert>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/EngineServices.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace wb {

/// The readable name of a type without its namespace ("GameMgr").
template <class T>
std::string TypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
class MonoSingleton : public Component {
 public:
  static T* Instance() {
    if (AppIsClosing()) {
      Log::Error("[Singleton<" + TypeName<T>() + ">] : already destroyed on application quit");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(syncobj_);
    if (T* existing = Held()) return existing;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Scene& scene = engine->GetScene();
    if (T* found = scene.FindAnyComponent<T>()) {
      Slot().instance = found->template Handle<T>();
      return found;
    }
    Log::Error("[Singleton<" + TypeName<T>() + ">] : the scene holds no instance");
    assert(!"a manager was asked for that the scene does not hold");
    return nullptr;
  }

  static bool AppIsClosing() { return Slot().appIsClosing; }
  static void SetAppIsClosing(bool closing) { Slot().appIsClosing = closing; }
  /// Forgets the instance and the closing flag within the running game (tests of the base).
  static void ResetForNewGame() { EngineServices::Current().ForgetSingleton(typeid(T)); }

  void OnAppQuit() final { Slot().appIsClosing = true; }

 protected:
  /// Claims the slot. False when another instance holds it: this object is then destroyed.
  bool SetInstance() {
    T* self = static_cast<T*>(this);
    if (T* existing = Held(); existing && existing != self) {
      Log::Warning("[SingletonComponent] Instance already set for type " + TypeName<T>());
      Object().Destroy();
      return false;
    }
    Slot().instance = self->template Handle<T>();
    Object().KeepAcrossScenes();
    return true;
  }

 private:
  static EngineServices::SingletonSlot& Slot() { return EngineServices::Current().Singleton(typeid(T)); }
  static T* Held() { return static_cast<T*>(Slot().instance.Get()); }

  static inline std::recursive_mutex syncobj_;
};

}  // namespace wb
