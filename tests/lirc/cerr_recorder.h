#pragma once

#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

namespace corvane::testing {

// Records what is written to std::cerr (where a driver library tells the user how
// it stands) for the life of the object, and passes it on as well. Only the stream
// is taken over, not the descriptor, so what the sanitizers write on a failure still
// reaches the real standard error. Made before the driver is loaded and destroyed
// after it is unloaded.
class CerrRecorder {
  public:
    CerrRecorder() : buffer_(std::cerr.rdbuf()) { std::cerr.rdbuf(&buffer_); }
    ~CerrRecorder() { std::cerr.rdbuf(buffer_.passedOn); }
    CerrRecorder(const CerrRecorder&) = delete;
    CerrRecorder& operator=(const CerrRecorder&) = delete;

    std::string Text() const {
        const std::lock_guard lock(buffer_.mutex);
        return buffer_.text;
    }

  private:
    struct RecordingBuffer : std::streambuf {
        explicit RecordingBuffer(std::streambuf* original) : passedOn(original) {}

        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) {
                return traits_type::not_eof(c);
            }
            const char byte = traits_type::to_char_type(c);
            return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
        }
        std::streamsize xsputn(const char* data, std::streamsize count) override {
            const std::lock_guard lock(mutex);
            text.append(data, static_cast<std::size_t>(count));
            return passedOn->sputn(data, count);
        }
        int sync() override {
            const std::lock_guard lock(mutex);
            return passedOn->pubsync();
        }

        std::streambuf* passedOn;
        mutable std::mutex mutex;
        std::string text;
    };

    RecordingBuffer buffer_;
};

}  // namespace corvane::testing
