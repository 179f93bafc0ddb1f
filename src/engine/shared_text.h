#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace corvane {

template <class Shared>
class SharedPool;

namespace shared_text_detail {

// The block that copies share: the reference count and the text, and, when the
// Reading gives one, what it reads from the text (made with the block, so once for
// all copies). A plain text's block holds no more than its count and its text.
template <class Reading>
struct Block {
    explicit Block(std::string blockText) : text(std::move(blockText)), read(Reading::Read(text)) {}
    std::atomic<std::uint32_t> references{1};
    const std::string text;
    const typename Reading::Result read;
};

template <>
struct Block<void> {
    explicit Block(std::string blockText) : text(std::move(blockText)) {}
    std::atomic<std::uint32_t> references{1};
    const std::string text;
};

}  // namespace shared_text_detail

// An immutable text that copies share: a copy takes a reference to the same characters
// instead of allocating them again, and giving a variable another text replaces only
// what that variable refers to. So a record that holds one is still a value: changing a
// copy never changes the original. It reads like a const std::string.
//
// Reading, when not void, reads the text once, when its block is made:
// `static Result Read(std::string_view text)`; every copy, on any thread, then sees
// that Result through Parsed(). The empty text holds no block; its Parsed() is a
// Result made by default.
//
// The reference count is atomic, so that copies of one text may be made and dropped on
// several threads at once (the catalogue in service is read by the driver threads while
// the main thread copies it).
template <class Reading>
class BasicSharedText {
  public:
    BasicSharedText() noexcept = default;
    BasicSharedText(std::string text) : block_(Make(std::move(text))) {}
    BasicSharedText(std::string_view text) : block_(Make(std::string(text))) {}
    BasicSharedText(const char* text) : block_(Make(std::string(text))) {}

    BasicSharedText(const BasicSharedText& other) noexcept : block_(other.block_) { Retain(); }
    BasicSharedText(BasicSharedText&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)) {}
    BasicSharedText& operator=(const BasicSharedText& other) noexcept {
        BasicSharedText(other).swap(*this);
        return *this;
    }
    BasicSharedText& operator=(BasicSharedText&& other) noexcept {
        BasicSharedText(std::move(other)).swap(*this);
        return *this;
    }
    ~BasicSharedText() { Release(); }

    void swap(BasicSharedText& other) noexcept { std::swap(block_, other.block_); }

    // What Reading read from the text.
    template <class R = Reading>
    requires(!std::is_void_v<R>) const typename R::Result& Parsed() const noexcept {
        return block_ != nullptr ? block_->read : ReadFromEmpty<R>();
    }

    const std::string& str() const noexcept { return block_ != nullptr ? block_->text : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    bool empty() const noexcept { return block_ == nullptr; }  // no block holds an empty text
    std::size_t size() const noexcept { return str().size(); }
    const char* data() const noexcept { return str().data(); }
    const char* c_str() const noexcept { return str().c_str(); }

    // Whether both refer to the same block (equal texts may still be stored twice).
    bool SharesWith(const BasicSharedText& other) const noexcept { return block_ == other.block_; }

    friend bool operator==(const BasicSharedText& a, const BasicSharedText& b) noexcept {
        return a.block_ == b.block_ || a.str() == b.str();
    }
    friend bool operator==(const BasicSharedText& a, std::string_view b) noexcept {
        return a.str() == b;
    }
    friend bool operator==(const BasicSharedText& a, const std::string& b) noexcept {
        return a.str() == b;
    }
    friend bool operator==(const BasicSharedText& a, const char* b) noexcept {
        return a.str() == b;
    }
    friend std::strong_ordering operator<=>(const BasicSharedText& a,
                                            const BasicSharedText& b) noexcept {
        return a.str() <=> b.str();
    }
    friend std::strong_ordering operator<=>(const BasicSharedText& a, std::string_view b) noexcept {
        return std::string_view(a.str()) <=> b;
    }

    friend std::string operator+(const std::string& a, const BasicSharedText& b) {
        return a + b.str();
    }
    friend std::string operator+(const BasicSharedText& a, const std::string& b) {
        return a.str() + b;
    }
    friend std::string operator+(const char* a, const BasicSharedText& b) { return a + b.str(); }
    friend std::string operator+(const BasicSharedText& a, const char* b) { return a.str() + b; }

    friend std::ostream& operator<<(std::ostream& out, const BasicSharedText& text) {
        return out << text.str();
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
    BasicSharedText(const BasicSharedText& other, CountedTag /*already counted*/) noexcept
        : block_(other.block_) {}
    BasicSharedText CopyCounted() const noexcept { return BasicSharedText(*this, CountedTag{}); }

    using Block = shared_text_detail::Block<Reading>;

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
    template <class R>
    static const typename R::Result& ReadFromEmpty() noexcept {
        static const typename R::Result fromEmpty{};
        return fromEmpty;
    }
    void Retain() const noexcept { AddReferences(1); }
    void Release() const noexcept { DropReferences(1); }

    Block* block_ = nullptr;
};

// A plain shared text: its block is its count and its characters.
using SharedText = BasicSharedText<void>;

}  // namespace corvane
