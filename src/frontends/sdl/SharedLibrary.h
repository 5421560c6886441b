#pragma once
// A shared library opened while the game runs rather than linked into the program, so that it
// costs nothing until the moment it is wanted, and a machine without it still runs the game.
// Once open it stays loaded for the rest of the run, as a linked one would: the libraries it
// brings along keep state of their own (a sound server's threads, allocations made when they
// load) that closing it would pull out from under them.
#include <string>

namespace wb {

class SharedLibrary {
 public:
  /// Opens the library by its file name (as the dynamic loader looks it up).
  explicit SharedLibrary(const std::string& file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  /// Points `slot` at the library's function of that name; false, with the reason in Error(),
  /// when the library is not open or has no such function.
  template <class Function>
  bool Find(Function& slot, const char* name) {
    slot = reinterpret_cast<Function>(Symbol(name));
    return slot != nullptr;
  }
  /// Why the library or the last function asked for is missing.
  const std::string& Error() const { return error_; }

 private:
  void* Symbol(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace wb
