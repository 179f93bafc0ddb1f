#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

template <class Shared>
class SharedPool;

// An immutable text that copies share: a copy takes a reference to the same characters
// instead of allocating them again, and giving a variable another text replaces only
// what that variable refers to. So a record that holds SharedText is still a value:
// changing a copy never changes the original. It reads like a const std::string.
//
// The reference count is atomic, so that copies of one text may be made and dropped on
// several threads at once (the catalogue in service is read by the driver threads while
// the main thread copies it).
class SharedText {
  public:
    SharedText() noexcept = default;
    SharedText(std::string text) : block_(Make(std::move(text))) {}
    SharedText(std::string_view text) : block_(Make(std::string(text))) {}
    SharedText(const char* text) : block_(Make(std::string(text))) {}

    SharedText(const SharedText& other) noexcept : block_(other.block_) { Retain(); }
    SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText(other).swap(*this);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedText() { Release(); }

    void swap(SharedText& other) noexcept { std::swap(block_, other.block_); }

    const std::string& str() const noexcept { return block_ != nullptr ? block_->text : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    bool empty() const noexcept { return block_ == nullptr; }  // no block holds an empty text
    std::size_t size() const noexcept { return str().size(); }
    const char* data() const noexcept { return str().data(); }
    const char* c_str() const noexcept { return str().c_str(); }

    // Whether both refer to the same characters (equal texts may still be stored twice).
    bool SharesWith(const SharedText& other) const noexcept { return block_ == other.block_; }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
        return a.block_ == b.block_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept {
        return a.str() == b;
    }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept {
        return a.str() == b;
    }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a.str() == b; }
    friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) noexcept {
        return a.str() <=> b.str();
    }
    friend std::strong_ordering operator<=>(const SharedText& a, std::string_view b) noexcept {
        return std::string_view(a.str()) <=> b;
    }

  private:
    // The text pool of the store hands out many copies of each text while a catalogue
    // loads. It takes references in bulk, one atomic addition for many copies, makes
    // copies that each use one of them, and gives back those it did not use.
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
    SharedText(const SharedText& other, CountedTag /*already counted*/) noexcept
        : block_(other.block_) {}
    SharedText CopyCounted() const noexcept { return SharedText(*this, CountedTag{}); }

    struct Block {
        std::atomic<std::uint32_t> references{1};
        std::string text;
    };

    static Block* Make(std::string text) {
        if (text.empty()) {
            return nullptr;
        }
        auto* block = new Block;
        block->text = std::move(text);
        return block;
    }
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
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

inline std::string operator+(const std::string& a, const SharedText& b) {
    return a + b.str();
}
inline std::string operator+(const SharedText& a, const std::string& b) {
    return a.str() + b;
}
inline std::string operator+(const char* a, const SharedText& b) {
    return a + b.str();
}
inline std::string operator+(const SharedText& a, const char* b) {
    return a.str() + b;
}

inline std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.str();
}

}  // namespace corvane
