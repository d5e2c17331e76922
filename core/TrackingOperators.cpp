// The game's global operator new and delete, every form of them, routed through the
// tracking allocator. Linked into the game executable only: tests, tools and the launcher
// keep the C++ library's operators.

#include <cstddef>
#include <new>

#include "core/TrackingAllocator.h"

namespace {

// what() answers a literal, so reading the message needs no further memory.
class TrackedBadAlloc : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

// memory.log holds this run only: deleted before any static object of the game exists.
struct MemLogAtStart {
    MemLogAtStart() { ResetMemLog(); }
};
// 101 is the first priority open to programs, so this constructor runs before objects of default
// priority. A later deletion could remove lines already logged.
MemLogAtStart g_memLogAtStart __attribute__((init_priority(101)));

// Tries until a block is obtained: each failure calls the installed new-handler, and without one
// the function throws. A handler that returns without freeing memory or changing the handler keeps
// the loop going. The null file makes TrackAllocate use the owner named by SetAllocOwner.
void* Allocate(int kind, std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = TrackAllocate(nullptr, 0, nullptr, kind, size, alignment)) return p;
        // Read again on each round, since a handler may install another one or remove itself.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw TrackedBadAlloc();
        handler();
    }
}

// Goes through Allocate, so the new-handler still gets its chance; whatever is thrown, also by the
// handler, becomes null.
void* AllocateNoThrow(int kind, std::size_t size, std::size_t alignment) noexcept {
    try {
        return Allocate(kind, size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// TrackFree finds the size and the malloc address by the pointer alone, so every delete form ends
// here and can drop its size and alignment arguments.
void Release(int kind, void* p) noexcept {
    if (p) TrackFree(nullptr, 0, nullptr, kind, p);
}

}  // namespace

// 16 is the least alignment TrackAllocate works with, so no slack is added.
void* operator new(std::size_t size) {
    return Allocate(AllocNew, size, 16);
}
void* operator new[](std::size_t size) {
    return Allocate(AllocNewArray, size, 16);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(AllocNew, size, 16);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(AllocNewArray, size, 16);
}
// An alignment of 64 reaches TrackAllocate unchanged; one below 16 is raised to 16 there.
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(AllocNew, size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(AllocNewArray, size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(AllocNew, size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(AllocNewArray, size, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept {
    Release(AllocDelete, p);
}
void operator delete[](void* p) noexcept {
    Release(AllocDeleteArray, p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(AllocDelete, p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(AllocDeleteArray, p);
}
// The language calls this form when a constructor throws after the matching nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(AllocDelete, p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(AllocDeleteArray, p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(AllocDelete, p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(AllocDeleteArray, p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(AllocDelete, p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(AllocDeleteArray, p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(AllocDelete, p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(AllocDeleteArray, p);
}
