#pragma once
// The services every game starts afresh: tweens, routines, delayed calls, input, the frame
// clock, the toast, the device, the managers' single-instance slots and the save notice. One object holds
// them all and the engine owns it, so a
// new engine starts from clean services with no reset list to keep up. The static facades
// (Tweens, Routines, DelayedCalls, Input, FrameClock, Toast, Device) reach the running
// engine's; with none running, the last engine's stay readable (a finished game's toasts,
// its clock), and before the first one a set of its own stands in.
#include <map>
#include <memory>
#include <typeindex>

#include "platform/Ref.h"

namespace wb {

class Component;

namespace detail {
struct TweenManagerState;
struct RoutineList;
struct DelayedState;
struct InputState;
struct ClockState;
struct ToastState;
struct DeviceState;
// Each service is made and destroyed where it is defined.
TweenManagerState* MakeTweenManagerState();
void Destroy(TweenManagerState* state);
RoutineList* MakeRoutineList();
void Destroy(RoutineList* state);
DelayedState* MakeDelayedState();
void Destroy(DelayedState* state);
InputState* MakeInputState();
void Destroy(InputState* state);
ClockState* MakeClockState();
void Destroy(ClockState* state);
ToastState* MakeToastState();
void Destroy(ToastState* state);
DeviceState* MakeDeviceState();
void Destroy(DeviceState* state);
}  // namespace detail

class EngineServices {
 public:
  EngineServices();
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  /// The running engine's services; with none running, the last engine's (or a stand-in set).
  static EngineServices& Current();
  /// An engine hands its services over when it ends, so what it left stays readable.
  static void KeepAfterEngine(std::unique_ptr<EngineServices> services);

  detail::TweenManagerState& Tweens() const { return *tweens_; }
  detail::RoutineList& Routines() const { return *routines_; }
  detail::DelayedState& Delayed() const { return *delayed_; }
  detail::InputState& Input() const { return *input_; }
  detail::ClockState& Clock() const { return *clock_; }
  detail::ToastState& Toast() const { return *toast_; }
  detail::DeviceState& Device() const { return *device_; }

  /// A manager's single-instance slot (MonoSingleton), by its type.
  struct SingletonSlot {
    Ref<Component> instance;
    bool appIsClosing = false;  // the manager has heard the application quit
  };
  SingletonSlot& Singleton(std::type_index type) { return singletons_[type]; }
  void ForgetSingleton(std::type_index type) { singletons_.erase(type); }
  /// Whether this game has told the player it cannot save (it says so once a game).
  bool& SaveNoticeGiven() { return saveNoticeGiven_; }

 private:
  struct Destroyer {
    template <class T>
    void operator()(T* state) const {
      detail::Destroy(state);
    }
  };
  template <class T>
  using Owned = std::unique_ptr<T, Destroyer>;

  Owned<detail::TweenManagerState> tweens_;
  Owned<detail::RoutineList> routines_;
  Owned<detail::DelayedState> delayed_;
  Owned<detail::InputState> input_;
  Owned<detail::ClockState> clock_;
  Owned<detail::ToastState> toast_;
  Owned<detail::DeviceState> device_;
  std::map<std::type_index, SingletonSlot> singletons_;
  bool saveNoticeGiven_ = false;
};

}  // namespace wb
