#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/windows/win32_api.h"

namespace dravolin {

// The process heap had no room. Its text reads "Bad state: HeapAlloc failed for N bytes", the
// form every raised failure of the Windows layer takes when it reaches the user.
class HeapAllocError : public std::runtime_error {
 public:
  explicit HeapAllocError(std::size_t bytes);
};

// Every native buffer of the back-end comes from the process heap, zero-filled.
class WinAllocator {
 public:
  explicit WinAllocator(Win32Api& win32) : win32_(win32) {}

  // Throws HeapAllocError when the heap gives nothing.
  void* allocate(std::size_t bytes);
  void free(void* memory);

 private:
  Win32Api& win32_;
};

// `count` zero-filled records from the allocator, freed when the buffer goes out of scope, so
// every path (return or exception) frees what it allocated.
template <class T>
class WinBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "native records only");

 public:
  WinBuffer(WinAllocator& allocator, std::size_t count)
      : allocator_(&allocator), data_(static_cast<T*>(allocator.allocate(count * sizeof(T)))), count_(count) {}
  WinBuffer(WinBuffer&& other) noexcept
      : allocator_(other.allocator_), data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  WinBuffer& operator=(WinBuffer&&) = delete;
  WinBuffer(const WinBuffer&) = delete;
  WinBuffer& operator=(const WinBuffer&) = delete;
  ~WinBuffer() {
    if (data_ != nullptr) allocator_->free(data_);
  }

  [[nodiscard]] T* data() const { return data_; }
  [[nodiscard]] std::size_t size() const { return count_; }
  T& operator[](std::size_t index) const { return data_[index]; }

 private:
  WinAllocator* allocator_;
  T* data_;
  std::size_t count_;
};

}  // namespace dravolin
