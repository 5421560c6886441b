#pragma once
// A list of listeners called in the order they were added. Add returns a token that removes
// the listener again, so components can unsubscribe when they are disabled.
#include <functional>
#include <utility>
#include <vector>

namespace wb {

template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  using Token = int;

  Token Add(Fn fn) {
    entries_.push_back({++lastToken_, std::move(fn)});
    return lastToken_;
  }
  void Remove(Token token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  int Count() const { return static_cast<int>(entries_.size()); }

  /// Calls every listener; one removed by an earlier listener during the call still runs.
  void Invoke(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    Token token;
    Fn fn;
  };
  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace wb
