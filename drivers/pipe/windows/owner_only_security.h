#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane::pipe {

// Security attributes that admit one user only: the user of this process's token is
// the owner, and the DACL grants that user, and no one else, full access. Nothing is
// granted to Everyone, to anonymous users, to other users of the machine or to
// administrators as such.
class OwnerOnlySecurity {
  public:
    // For the user running this process; null, with the reason in error, when the
    // token cannot be read or the descriptor not built.
    static std::unique_ptr<OwnerOnlySecurity> ForCurrentUser(std::string& error);

    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

    // For CreateNamedPipeW and the like; valid while this object lives.
    SECURITY_ATTRIBUTES* Attributes() { return &attributes_; }

  private:
    OwnerOnlySecurity() = default;

    std::vector<std::uint64_t> tokenUser_;  // TOKEN_USER, aligned storage
    std::vector<std::uint64_t> acl_;        // the DACL, aligned storage
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace corvane::pipe
