#include "platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace wb {
namespace {
volatile std::sig_atomic_t arrived = 0;

extern "C" void OnQuitSignal(int signal) { arrived = signal; }
}  // namespace

void QuitSignals::Install() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaction(signal, &action, nullptr);
#endif
}

bool QuitSignals::Raised() { return arrived != 0; }
int QuitSignals::Last() { return arrived; }

}  // namespace wb
