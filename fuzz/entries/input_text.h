#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane::fuzz {

// The fuzz input's bytes as text.
inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace corvane::fuzz
