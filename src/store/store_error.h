#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace corvane {

// The error that the store raises when a file cannot be used: a device description that
// cannot be read, a profile file that lacks a required attribute, a profile file that
// cannot be saved.
// what() gives "<file>: <reason>", ready to be shown to the user.
class StoreError : public std::runtime_error {
  public:
    StoreError(std::filesystem::path file, std::string reason);

    const std::filesystem::path& File() const noexcept { return file_; }
    const std::string& Reason() const noexcept { return reason_; }

  private:
    std::filesystem::path file_;
    std::string reason_;
};

}  // namespace corvane
