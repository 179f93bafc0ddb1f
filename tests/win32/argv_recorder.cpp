// A tiny program that the launching tests start: it writes its parameters, one per
// line, after a line with its current folder, into the file named by the environment
// variable CORVANE_ARGV_RECORD. It writes a neighbour file first and renames it, so
// that the test never reads half a record.
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::array<char, 32768> recordPath{};
    if (GetEnvironmentVariableA("CORVANE_ARGV_RECORD", recordPath.data(),
                                static_cast<DWORD>(recordPath.size())) == 0) {
        return 2;
    }
    std::array<char, MAX_PATH> folder{};
    const DWORD folderLength =
        GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
    std::string record(folder.data(), folderLength);
    record += '\n';
    for (int index = 1; index < argc; ++index) {
        record += argv[index];
        record += '\n';
    }
    const std::string finalPath = recordPath.data();
    const std::string partPath = finalPath + ".part";
    std::FILE* file = std::fopen(partPath.c_str(), "wb");
    if (file == nullptr) {
        return 3;
    }
    const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
    if (std::fclose(file) != 0 || !written) {
        return 4;
    }
    return MoveFileExA(partPath.c_str(), finalPath.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE ? 0
                                                                                                : 5;
}
