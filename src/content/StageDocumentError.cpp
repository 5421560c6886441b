#include "content/StageDocumentError.h"

namespace wb {

StageDocumentError::StageDocumentError(std::string stage, std::string problem)
    : std::runtime_error(stage + ": " + problem), stage(std::move(stage)), problem(std::move(problem)) {}

}  // namespace wb
