#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/command.h"

namespace corvane {

template <class Shared>
class SharedPool;

// The command string of an action line, shared between copies like SharedText, with
// its typed form: the text is read into a Command once, when the shared block is made,
// and every copy of the line, on any thread, runs that Command. The text is kept byte
// for byte, so a line is written back as it was read, whether or not its family was
// recognised. It reads like a const std::string.
class SharedCommand {
  public:
    SharedCommand() noexcept = default;
    SharedCommand(std::string text) : block_(Make(std::move(text))) {}
    SharedCommand(std::string_view text) : block_(Make(std::string(text))) {}
    SharedCommand(const char* text) : block_(Make(std::string(text))) {}

    SharedCommand(const SharedCommand& other) noexcept : block_(other.block_) { Retain(); }
    SharedCommand(SharedCommand&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedCommand& operator=(const SharedCommand& other) noexcept {
        SharedCommand(other).swap(*this);
        return *this;
    }
    SharedCommand& operator=(SharedCommand&& other) noexcept {
        SharedCommand(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedCommand() { Release(); }

    void swap(SharedCommand& other) noexcept { std::swap(block_, other.block_); }

    // The typed command; UnknownCommand for the empty text.
    const Command& Parsed() const noexcept {
        return block_ != nullptr ? block_->command : EmptyCommand();
    }

    const std::string& str() const noexcept { return block_ != nullptr ? block_->text : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    bool empty() const noexcept { return block_ == nullptr; }  // no block holds an empty text
    std::size_t size() const noexcept { return str().size(); }
    const char* data() const noexcept { return str().data(); }
    const char* c_str() const noexcept { return str().c_str(); }

    // Whether both refer to the same block (equal texts may still be stored twice).
    bool SharesWith(const SharedCommand& other) const noexcept { return block_ == other.block_; }

    friend bool operator==(const SharedCommand& a, const SharedCommand& b) noexcept {
        return a.block_ == b.block_ || a.str() == b.str();
    }
    friend bool operator==(const SharedCommand& a, std::string_view b) noexcept {
        return a.str() == b;
    }
    friend bool operator==(const SharedCommand& a, const std::string& b) noexcept {
        return a.str() == b;
    }
    friend bool operator==(const SharedCommand& a, const char* b) noexcept { return a.str() == b; }
    friend std::strong_ordering operator<=>(const SharedCommand& a,
                                            const SharedCommand& b) noexcept {
        return a.str() <=> b.str();
    }
    friend std::strong_ordering operator<=>(const SharedCommand& a, std::string_view b) noexcept {
        return std::string_view(a.str()) <=> b;
    }

  private:
    // The store's text pool hands out many copies of each command while a catalogue
    // loads, taking references in bulk as it does for SharedText.
    template <class Shared>
    friend class SharedPool;
    void AddReferences(std::uint32_t count) const noexcept {
        if (block_ != nullptr) {
            block_->references.fetch_add(count, std::memory_order_relaxed);
        }
    }
    void DropReferences(std::uint32_t count) const noexcept {
        if (block_ != nullptr &&
            block_->references.fetch_sub(count, std::memory_order_acq_rel) == count) {
            delete block_;
        }
    }
    struct CountedTag {};
    SharedCommand(const SharedCommand& other, CountedTag /*already counted*/) noexcept
        : block_(other.block_) {}
    SharedCommand CopyCounted() const noexcept { return SharedCommand(*this, CountedTag{}); }

    struct Block {
        explicit Block(std::string commandText)
            : text(std::move(commandText)), command(ParseCommand(text)) {}
        std::atomic<std::uint32_t> references{1};
        const std::string text;
        const Command command;
    };

    static Block* Make(std::string text) {
        if (text.empty()) {
            return nullptr;
        }
        return new Block(std::move(text));
    }
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }
    static const Command& EmptyCommand() noexcept {
        static const Command unknown;
        return unknown;
    }
    void Retain() const noexcept {
        if (block_ != nullptr) {
            block_->references.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void Release() noexcept {
        if (block_ != nullptr && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete block_;
        }
    }

    Block* block_ = nullptr;
};

inline std::string operator+(const std::string& a, const SharedCommand& b) {
    return a + b.str();
}
inline std::string operator+(const SharedCommand& a, const std::string& b) {
    return a.str() + b;
}
inline std::string operator+(const char* a, const SharedCommand& b) {
    return a + b.str();
}
inline std::string operator+(const SharedCommand& a, const char* b) {
    return a.str() + b;
}

inline std::ostream& operator<<(std::ostream& out, const SharedCommand& text) {
    return out << text.str();
}

}  // namespace corvane
