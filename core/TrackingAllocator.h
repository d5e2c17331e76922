#pragma once

#include <cstddef>

// The tracking allocator behind the game's global operator new and delete: every block has
// 16 guard bytes on each side, is filled with a pattern when taken and when released, and
// is recorded with its owner (source file, line, function) in a table of allocation units.
// Errors go to "memory.log" in the current folder. Safe to call from any thread (the sound
// and GL libraries allocate from their own threads).

// The numbers of the allocation kinds, as the records hold them.
enum AllocationKind : int {
    AllocUnknown = 0,
    AllocNew = 1,
    AllocNewArray = 2,
    AllocMalloc = 3,
    AllocCalloc = 4,
    AllocRealloc = 5,
    AllocDelete = 6,
    AllocDeleteArray = 7,
    AllocFree = 8,
};

constexpr unsigned kPrefixGuard = 0xBAADF00D;
constexpr unsigned kSuffixGuard = 0xDEADC0DE;
constexpr unsigned kAllocatedFill = 0xFEEDFACE;
constexpr unsigned kReleasedFill = 0xDEADBEEF;

// Names the owner of the calling thread's next allocation or release; reset to
// ("??", 0, "??") after each.
void SetAllocOwner(const char* file, int line, const char* function);

// A block of size bytes, recorded under the owner given (file null: the owner named by
// SetAllocOwner, or "??") (kind 4 is zeroed, every other kind filled with the allocation
// pattern); null when out of memory (logged). alignment, a power of two, is honoured above
// the 16 bytes every block has.
void* TrackAllocate(const char* file, int line, const char* function, int kind, std::size_t size,
                    std::size_t alignment = 16);

// Releases a block of TrackAllocate. A pointer that no live block has is logged and left
// alone. Null does nothing.
void TrackFree(const char* file, int line, const char* function, int kind, void* pointer);

// Appends one formatted line and CR LF to "memory.log"; the first line of a run replaces
// the file of an earlier run.
void MemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Deletes "memory.log" (once per run, at start) so that the file holds this run only.
void ResetMemLog();

// Live blocks and the running allocation count.
std::size_t TrackedBlockCount();
unsigned long TrackedAllocationNumber();
