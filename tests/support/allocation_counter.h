#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

// The sanitizer runtime calls these hooks on every allocation of the process, libraries
// included; without a sanitizer the function is absent and nothing can be counted.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*))
    __attribute__((weak));

namespace allocation_counter {

inline std::atomic<bool> counting{false};
inline std::atomic<size_t> bytes{0};

inline void onAllocation(const volatile void*, size_t size) {
    if (counting) bytes += size;
}
inline void onRelease(const volatile void*) {}

inline bool available() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                  __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;
    return installed;
}

}  // namespace allocation_counter

// Every byte allocated while `work` runs, freed or not: an upper bound of its peak.
inline size_t bytesAllocatedBy(const std::function<void()>& work) {
    allocation_counter::bytes = 0;
    allocation_counter::counting = true;
    work();
    allocation_counter::counting = false;
    return allocation_counter::bytes;
}
