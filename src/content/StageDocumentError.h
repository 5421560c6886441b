#pragma once
// The error of a stage document that cannot be read: it names the stage and what is wrong,
// so the game can tell the player and leave the stage unset instead of half set up.
#include <stdexcept>
#include <string>

namespace wb {

class StageDocumentError : public std::runtime_error {
 public:
  StageDocumentError(std::string stage, std::string problem);

  /// The stage's document name, e.g. "stages/stage_003.xml".
  const std::string& Stage() const { return stage; }
  /// What is wrong, without the stage name.
  const std::string& Problem() const { return problem; }

 private:
  std::string stage;
  std::string problem;
};

}  // namespace wb
