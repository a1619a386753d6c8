/*
 * Asks the kernel to back a buffer with 2 MiB huge pages where the platform offers that advice.
 */
#include "store/engine/storage/memory_advice.h"

#include <cstdint>
#include <sys/mman.h>

namespace engine::memory {

void preferHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Advises only whole huge pages inside the buffer. A 4 MiB buffer at 0x1F0000 yields 0x200000 to
  // 0x400000; a buffer that holds no aligned huge page gets nothing.
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHuge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace engine::memory
