#include "platform/windows/win_allocator.h"

#include <string>

namespace dravolin {

HeapAllocError::HeapAllocError(std::size_t bytes)
    : std::runtime_error("Bad state: HeapAlloc failed for " + std::to_string(bytes) + " bytes") {}

void* WinAllocator::allocate(std::size_t bytes) {
  void* memory = win32_.heapAlloc(win32_.getProcessHeap(), kHeapZeroMemory, bytes);
  if (memory == nullptr) throw HeapAllocError(bytes);
  return memory;
}

void WinAllocator::free(void* memory) { win32_.heapFree(win32_.getProcessHeap(), 0, memory); }

}  // namespace dravolin
