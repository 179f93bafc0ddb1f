#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace corvane {

// A vector whose copies share one buffer of elements until one of them is changed:
// copying costs one reference, and the first change made through a copy that shares its
// buffer copies the elements for that copy alone. So it is still a value: a change made
// through one copy is never seen through another, and two copies may be read, changed
// and dropped on different threads.
//
// Every non-const access (non-const operator[], begin, end, front, back and at, and
// every member that changes the vector) first makes the buffer this vector's own; const
// access never copies. So an element reference or iterator taken through a non-const
// vector may be used to change the element only until the vector is next copied: take
// it anew after that, or the change would be seen through the copy too.
template <typename T>
class SharedVector {
  public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    SharedVector() noexcept = default;
    SharedVector(std::initializer_list<T> elements) : SharedVector(std::vector<T>(elements)) {}
    explicit SharedVector(std::vector<T> elements) {
        if (!elements.empty()) {
            buffer_ = new Buffer{.elements = std::move(elements)};
        }
    }

    SharedVector(const SharedVector& other) noexcept : buffer_(other.buffer_) {
        if (buffer_ != nullptr) {
            buffer_->references.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedVector(SharedVector&& other) noexcept : buffer_(std::exchange(other.buffer_, nullptr)) {}
    SharedVector& operator=(const SharedVector& other) noexcept {
        SharedVector(other).swap(*this);
        return *this;
    }
    SharedVector& operator=(SharedVector&& other) noexcept {
        SharedVector(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedVector() { Release(); }

    void swap(SharedVector& other) noexcept { std::swap(buffer_, other.buffer_); }

    // Reading. An empty vector may have no buffer: its iterators are value-initialised.
    size_type size() const noexcept { return buffer_ != nullptr ? buffer_->elements.size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    const_iterator begin() const noexcept {
        return buffer_ != nullptr ? buffer_->elements.cbegin() : const_iterator{};
    }
    const_iterator end() const noexcept {
        return buffer_ != nullptr ? buffer_->elements.cend() : const_iterator{};
    }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const T& operator[](size_type index) const { return buffer_->elements[index]; }
    const T& at(size_type index) const {
        if (index >= size()) {
            throw std::out_of_range("SharedVector::at: index out of range");
        }
        return buffer_->elements[index];
    }
    const T& front() const { return buffer_->elements.front(); }
    const T& back() const { return buffer_->elements.back(); }

    // Whether both read the same buffer, so that they are equal without comparing.
    bool SharesWith(const SharedVector& other) const noexcept { return buffer_ == other.buffer_; }

    // Access for changing elements in place.
    iterator begin() { return buffer_ != nullptr ? Own().begin() : iterator{}; }
    iterator end() { return buffer_ != nullptr ? Own().end() : iterator{}; }
    T& operator[](size_type index) { return Own()[index]; }
    T& at(size_type index) { return Own().at(index); }
    T& front() { return Own().front(); }
    T& back() { return Own().back(); }

    // Changing the vector. Positions are const iterators of this vector, as read before
    // the call; the elements keep their places when the buffer is copied.
    void push_back(const T& element) { Own().push_back(element); }
    void push_back(T&& element) { Own().push_back(std::move(element)); }
    template <typename... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        return Own().emplace_back(std::forward<Arguments>(arguments)...);
    }
    iterator insert(const_iterator position, const T& element) {
        const difference_type offset = OffsetOf(position);
        std::vector<T>& elements = Own();
        return elements.insert(elements.cbegin() + offset, element);
    }
    iterator insert(const_iterator position, T&& element) {
        const difference_type offset = OffsetOf(position);
        std::vector<T>& elements = Own();
        return elements.insert(elements.cbegin() + offset, std::move(element));
    }
    template <typename InputIterator>
    iterator insert(const_iterator position, InputIterator first, InputIterator last) {
        const difference_type offset = OffsetOf(position);
        std::vector<T>& elements = Own();
        return elements.insert(elements.cbegin() + offset, first, last);
    }
    iterator erase(const_iterator position) { return erase(position, std::next(position)); }
    iterator erase(const_iterator first, const_iterator last) {
        const difference_type from = OffsetOf(first);
        const difference_type to = OffsetOf(last);
        std::vector<T>& elements = Own();
        return elements.erase(elements.cbegin() + from, elements.cbegin() + to);
    }
    void pop_back() { Own().pop_back(); }
    void resize(size_type count) { Own().resize(count); }
    void reserve(size_type count) { Own().reserve(count); }
    void clear() noexcept { SharedVector().swap(*this); }

    friend bool operator==(const SharedVector& a, const SharedVector& b) {
        return a.buffer_ == b.buffer_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    struct Buffer {
        std::atomic<std::size_t> references{1};
        std::vector<T> elements;
    };

    difference_type OffsetOf(const_iterator position) const noexcept {
        return buffer_ != nullptr ? position - buffer_->elements.cbegin() : 0;
    }

    // The elements, in a buffer no other vector shares. The acquire load pairs with the
    // release in Release: once a vector sees that it holds the last reference, what the
    // other holders did to the elements happened before anything it does next.
    std::vector<T>& Own() {
        if (buffer_ == nullptr) {
            buffer_ = new Buffer;
        } else if (buffer_->references.load(std::memory_order_acquire) != 1) {
            auto* own = new Buffer{.elements = buffer_->elements};
            Release();
            buffer_ = own;
        }
        return buffer_->elements;
    }

    void Release() noexcept {
        if (buffer_ != nullptr &&
            buffer_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete buffer_;
        }
        buffer_ = nullptr;
    }

    Buffer* buffer_ = nullptr;
};

}  // namespace corvane
