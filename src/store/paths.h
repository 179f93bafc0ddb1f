#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/path_text.h"

namespace corvane {

// The folder part of a file's path, with its trailing separator, as text: what is put in
// front of the relative paths of a device description. Empty when the path
// names no folder.
std::string FolderPrefix(const std::filesystem::path& file);

// folderPrefix followed by relative, unchanged except that on systems whose separator
// is "/" every "\" of relative becomes "/" (device descriptions come from Windows).
// Nothing is normalised or checked, so a rectangle text stays as it is.
std::string JoinDeviceRelative(std::string_view folderPrefix, std::string_view relative);

// The files and folders of a Devices tree: <devices>/<folder>/device.xml and
// <devices>/<folder>/profiles/. The functions taking `base` name those of the Devices
// folder below a program folder (a portable copy); those taking `devices` work in any
// Devices folder, the user's as well as the installed one.
inline constexpr std::string_view kDevicesFolderName = "Devices";
inline constexpr std::string_view kDeviceFileName = "device.xml";
inline constexpr std::string_view kProfilesFolderName = "profiles";
inline constexpr std::string_view kProfileFileExtension = ".xml";

std::filesystem::path DevicesFolder(const std::filesystem::path& base);
std::filesystem::path DeviceFolder(const std::filesystem::path& base, std::string_view folderName);
std::filesystem::path ProfilesFolder(const std::filesystem::path& base,
                                     std::string_view folderName);
// "<position>.xml", the name saving gives a profile.
std::string ProfileFileName(std::size_t position);
// <base>/Devices/<folder>/profiles/<position>.xml.
std::filesystem::path ProfileFilePath(const std::filesystem::path& base,
                                      std::string_view folderName, std::size_t position);

std::filesystem::path DeviceFolderIn(const std::filesystem::path& devices,
                                     std::string_view folderName);
std::filesystem::path ProfilesFolderIn(const std::filesystem::path& devices,
                                       std::string_view folderName);
std::filesystem::path ProfileFilePathIn(const std::filesystem::path& devices,
                                        std::string_view folderName, std::size_t position);

// True for the names that discovery loads as profiles: ending in ".xml", letter case
// included (so "0.xml.bak" and "0.xml.tmp" are not profiles).
bool IsProfileFileName(std::string_view name);

}  // namespace corvane
