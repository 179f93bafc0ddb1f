#pragma once

#include <cstdint>
#include <span>

namespace corvane::uinput {

// One event of a kernel input device (type, code and value, as in struct input_event);
// the kernel stamps the time.
struct KernelEvent {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;

    bool operator==(const KernelEvent&) const = default;
};

// Where the events of the virtual keyboard and mouse go.
class KernelEventWriter {
  public:
    virtual ~KernelEventWriter() = default;

    // Hands the events to the kernel in order, in one go. 0 when all were taken,
    // otherwise the errno of the failure.
    virtual int Write(std::span<const KernelEvent> events) = 0;
};

}  // namespace corvane::uinput
