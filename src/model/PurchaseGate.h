#pragma once
// A purchase and the animation that shows it: taps that arrive while it runs belong to the
// same purchase, so an eager finger never pays twice for what it saw happen once.
#include <limits>

namespace wb::model {

class PurchaseGate {
 public:
  /// Whether a purchase shown at an earlier moment still runs at `now` (seconds).
  bool Busy(double now) const { return now < busyUntil_; }
  /// A purchase made at `now` whose animation lasts `seconds`.
  void Bought(double now, double seconds) { busyUntil_ = now + seconds; }
  void Reset() { busyUntil_ = -std::numeric_limits<double>::infinity(); }

 private:
  double busyUntil_ = -std::numeric_limits<double>::infinity();
};

}  // namespace wb::model
