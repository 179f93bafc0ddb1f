#include "owner_only_security.h"

#include "platform/windows/system_message.h"

namespace corvane::pipe {
namespace {

std::string Failure(const char* what) {
    return std::string(what) + ": " + SystemErrorText(GetLastError());
}

// The TOKEN_USER of this process's token, in storage aligned for it; empty with the
// reason in error when it cannot be read.
std::vector<std::uint64_t> ReadTokenUser(std::string& error) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        error = Failure("cannot open the process token");
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<std::uint64_t> storage((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    if (size == 0 || !GetTokenInformation(token, TokenUser, storage.data(), size, &size)) {
        error = Failure("cannot read the user of the process token");
        storage.clear();
    }
    CloseHandle(token);
    return storage;
}

}  // namespace

std::unique_ptr<OwnerOnlySecurity> OwnerOnlySecurity::ForCurrentUser(std::string& error) {
    std::unique_ptr<OwnerOnlySecurity> security(new OwnerOnlySecurity());
    security->tokenUser_ = ReadTokenUser(error);
    if (security->tokenUser_.empty()) {
        return nullptr;
    }
    PSID user = reinterpret_cast<TOKEN_USER*>(security->tokenUser_.data())->User.Sid;
    if (!IsValidSid(user)) {
        error = "the process token names no valid user";
        return nullptr;
    }
    const DWORD aclSize =
        sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(user);
    security->acl_.resize((aclSize + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    auto* acl = reinterpret_cast<ACL*>(security->acl_.data());
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, user)) {
        error = Failure("cannot build the pipe's access list");
        return nullptr;
    }
    SECURITY_DESCRIPTOR& descriptor = security->descriptor_;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorOwner(&descriptor, user, FALSE) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)) {
        error = Failure("cannot build the pipe's security descriptor");
        return nullptr;
    }
    security->attributes_.nLength = sizeof(SECURITY_ATTRIBUTES);
    security->attributes_.lpSecurityDescriptor = &descriptor;
    security->attributes_.bInheritHandle = FALSE;
    return security;
}

}  // namespace corvane::pipe
