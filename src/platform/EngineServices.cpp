#include "platform/EngineServices.h"

#include "platform/Engine.h"

namespace wb {
namespace {
// The services read while no engine runs: the last engine's, or a set of their own.
std::unique_ptr<EngineServices>& Between() {
  static std::unique_ptr<EngineServices> services;
  return services;
}
}  // namespace

EngineServices::EngineServices()
    : tweens_(detail::MakeTweenManagerState()),
      routines_(detail::MakeRoutineList()),
      delayed_(detail::MakeDelayedState()),
      input_(detail::MakeInputState()),
      clock_(detail::MakeClockState()),
      toast_(detail::MakeToastState()),
      device_(detail::MakeDeviceState()) {}

EngineServices& EngineServices::Current() {
  if (Engine* engine = Engine::Current()) return engine->Services();
  auto& between = Between();
  if (!between) between = std::make_unique<EngineServices>();
  return *between;
}

void EngineServices::KeepAfterEngine(std::unique_ptr<EngineServices> services) { Between() = std::move(services); }

}  // namespace wb
