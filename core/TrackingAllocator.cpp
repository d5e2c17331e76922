/*
 * Places each block inside a larger malloc block and keeps its record in an AllocationUnit, found
 * by hashing the address the caller gets. TrackAllocate takes a unit from the reservoir and links
 * it into a hash chain; TrackFree looks the address up, releases the malloc block and returns the
 * unit to the reservoir. One mutex guards the table, the reservoir, the counters and the log,
 * while the owner set by SetAllocOwner belongs to the calling thread and is used up by its next
 * call.
 */
#include "core/TrackingAllocator.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

// Nothing here may use operator new: it is this allocator. The unit reservoir, the blocks
// and the log all go through the C library directly.

namespace {

constexpr std::size_t kGuardBytes = 16;
constexpr int kHashChains = 4096;
constexpr int kReservoirGrowth = 256;
constexpr const char* kMemLogName = "memory.log";

// The actual fields describe the malloc block, the reported ones the part inside it that the
// caller sees. next links both the hash chain and the reservoir, since a unit is in just one of
// them at a time; prev serves the chain.
struct AllocationUnit {
    std::size_t actualSize;
    std::size_t reportedSize;
    void* actualAddress;
    void* reportedAddress;
    char sourceFile[40];
    char functionName[40];
    int sourceLine;
    int kind;
    unsigned long allocationNumber;
    AllocationUnit* next;
    AllocationUnit* prev;
};

struct Owner {
    const char* file = "??";
    int line = 0;
    const char* function = "??";
};

// Constant-initialised, so it can be locked during static construction, when ResetMemLog already
// runs. Not recursive: code that holds it logs through MemLogLocked, since MemLog would lock
// again.
std::mutex g_mutex;
AllocationUnit* g_hash[kHashChains];
AllocationUnit* g_reservoir;
std::size_t g_liveBlocks;
unsigned long g_allocationNumber;
bool g_memLogStarted;
thread_local Owner t_owner;

int ChainOf(const void* reported) {
    // The low four bits of a 16-byte aligned address are 0 and are dropped; the next 12 pick one
    // of 4096 chains. 0x12345670 gives 0x567, chain 1383. The mask must match kHashChains.
    return static_cast<int>((reinterpret_cast<std::uintptr_t>(reported) >> 4) & 0xFFF);
}

void CopyName(char (&to)[40], const char* from) {
    std::snprintf(to, sizeof to, "%s", from ? from : "??");
}

const char* WithoutPath(const char* file) {
    if (!file) return "??";
    const char* name = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

void FillPattern(unsigned char* area, std::size_t size, unsigned pattern) {
    unsigned char bytes[4];
    std::memcpy(bytes, &pattern, 4);
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) std::memcpy(area + i, bytes, 4);
    // A rest of fewer than 4 bytes takes the first bytes of the pattern: size 6 is one full copy
    // and 2 single bytes.
    for (std::size_t j = 0; i < size; ++i, ++j) area[i] = bytes[j];
}

void MemLogLocked(const char* format, ...) __attribute__((format(printf, 1, 2)));

void VMemLog(const char* format, va_list args) {
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    if (!g_memLogStarted) {
        g_memLogStarted = true;
        std::remove(kMemLogName);
    }
    if (FILE* f = std::fopen(kMemLogName, "ab")) {
        std::fprintf(f, "%s\r\n", line);
        std::fclose(f);
    }
}

void MemLogLocked(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VMemLog(format, args);
    va_end(args);
}

bool GrowReservoir() {
    auto* units =
        static_cast<AllocationUnit*>(std::malloc(sizeof(AllocationUnit) * kReservoirGrowth));
    if (!units) return false;
    for (int i = 0; i < kReservoirGrowth; ++i) {
        units[i].next = i + 1 < kReservoirGrowth ? &units[i + 1] : g_reservoir;
    }
    g_reservoir = units;
    return true;
}

}  // namespace

void SetAllocOwner(const char* file, int line, const char* function) {
    t_owner = Owner{file ? file : "??", line, function ? function : "??"};
}

void* TrackAllocate(const char* file, int line, const char* function, int kind, std::size_t size,
                    std::size_t alignment) {
    // Without a file the owner is the one SetAllocOwner named (the global operators).
    const Owner named = t_owner;
    // Taken and reset before any return, so a failed request does not leave its owner to a later
    // one.
    t_owner = Owner{};
    const char* ownerFile = file ? file : named.file;
    const char* ownerFunction = function ? function : named.function;
    const int ownerLine = file ? line : named.line;

    if (alignment < kGuardBytes) alignment = kGuardBytes;
    // A power of two shares no bit with itself minus one; 48 & 47 is 32, so 48 is turned down.
    if ((alignment & (alignment - 1)) != 0) return nullptr;
    // Beyond 16 bytes, room to move the user area up to the next aligned address.
    const std::size_t slack = alignment > kGuardBytes ? alignment : 0;

    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_reservoir && !GrowReservoir()) {
        MemLogLocked("Unable to allocate RAM for internal memory tracking data");
        return nullptr;
    }

    // Tested by subtraction, because the sum below could wrap to a small size.
    if (size > SIZE_MAX - 2 * kGuardBytes - slack) {
        MemLogLocked("Request for allocation failed. Out of memory.");
        return nullptr;
    }
    const std::size_t actualSize = size + 2 * kGuardBytes + slack;
    void* actual = std::malloc(actualSize);
    if (!actual) {
        MemLogLocked("Request for allocation failed. Out of memory.");
        return nullptr;
    }

    AllocationUnit* unit = g_reservoir;
    g_reservoir = unit->next;
    std::memset(unit, 0, sizeof *unit);

    std::uintptr_t user = reinterpret_cast<std::uintptr_t>(actual) + kGuardBytes;
    // With alignment 64 and a malloc address of 0x1010, user is 0x1020, plus 63 is 0x105F, rounded
    // down to 0x1040. The slack covers this move, and the 16 bytes below the result still lie in
    // the block.
    if (slack) user = (user + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    auto* reported = reinterpret_cast<unsigned char*>(user);

    unit->actualSize = actualSize;
    unit->reportedSize = size;
    unit->actualAddress = actual;
    unit->reportedAddress = reported;
    CopyName(unit->sourceFile, WithoutPath(ownerFile));
    CopyName(unit->functionName, ownerFunction);
    unit->sourceLine = ownerLine;
    unit->kind = kind;
    unit->allocationNumber = ++g_allocationNumber;

    AllocationUnit*& head = g_hash[ChainOf(reported)];
    unit->next = head;
    unit->prev = nullptr;
    if (head) head->prev = unit;
    head = unit;
    ++g_liveBlocks;

    FillPattern(reported, size, kAllocatedFill);
    FillPattern(reported - kGuardBytes, kGuardBytes, kPrefixGuard);
    FillPattern(reported + size, kGuardBytes, kSuffixGuard);
    // Comes after the fill, or the pattern would replace the zeros.
    if (kind == AllocCalloc) std::memset(reported, 0, size);
    return reported;
}

void TrackFree(const char*, int, const char*, int, void* pointer) {
    t_owner = Owner{};
    if (!pointer) return;

    std::lock_guard<std::mutex> lock(g_mutex);
    AllocationUnit*& head = g_hash[ChainOf(pointer)];
    AllocationUnit* unit = head;
    while (unit && unit->reportedAddress != pointer) unit = unit->next;
    if (!unit) {
        MemLogLocked("Request to deallocate RAM that was never allocated");
        return;
    }

    // The fill must come before free, while the block may still be written.
    FillPattern(static_cast<unsigned char*>(pointer), unit->reportedSize, kReleasedFill);
    std::free(unit->actualAddress);

    // Without a predecessor the unit is the first of its chain; head refers to the table slot, so
    // assigning it updates the table.
    if (unit->prev)
        unit->prev->next = unit->next;
    else
        head = unit->next;
    if (unit->next) unit->next->prev = unit->prev;
    unit->next = g_reservoir;
    g_reservoir = unit;
    --g_liveBlocks;
}

void MemLog(const char* format, ...) {
    std::lock_guard<std::mutex> lock(g_mutex);
    va_list args;
    va_start(args, format);
    VMemLog(format, args);
    va_end(args);
}

void ResetMemLog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::remove(kMemLogName);
}

std::size_t TrackedBlockCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_liveBlocks;
}

unsigned long TrackedAllocationNumber() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_allocationNumber;
}
