#include "store/store_error.h"

#include <utility>

#include "store/paths.h"

namespace corvane {

StoreError::StoreError(std::filesystem::path file, std::string reason)
    : std::runtime_error(PathText(file) + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

}  // namespace corvane
