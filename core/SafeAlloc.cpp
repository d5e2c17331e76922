/*
 * Keeps a fixed array in which a null pointer marks a free entry; registering fills the first free
 * one and unregistering only nulls the pointer. SafeAlloc and SafeFree wrap malloc and free around
 * that table, and SafeAllocDump lists what is still in it. There is no lock, and both searches are
 * linear over 20000 entries.
 */
#include "core/SafeAlloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/DebugTrace.h"

namespace {

struct SafeAllocEntry {
    char tag[kSafeAllocTagLength + 1];
    void* pointer;
};

SafeAllocEntry g_entries[kSafeAllocEntries];

int FirstFree() {
    for (int i = 0; i < kSafeAllocEntries; ++i)
        if (!g_entries[i].pointer) return i;
    return -1;
}

int Find(const void* pointer) {
    // Null marks free entries, so searching for it would match the first of them.
    if (!pointer) return -1;
    for (int i = 0; i < kSafeAllocEntries; ++i)
        if (g_entries[i].pointer == pointer) return i;
    return -1;
}

unsigned long Hex(const void* p) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

void SafeAllocClear() {
    // Only the table is emptied; the blocks themselves stay allocated.
    for (SafeAllocEntry& e : g_entries) e.pointer = nullptr;
}

void SafeAllocRegister(const char* tag, void* pointer) {
    if (!pointer) return;
    const int i = FirstFree();
    if (i < 0) return;
    // snprintf cuts the tag to 19 characters and ends it with a NUL.
    std::snprintf(g_entries[i].tag, sizeof g_entries[i].tag, "%s", tag ? tag : "");
    g_entries[i].pointer = pointer;
}

void* SafeAlloc(const char* tag, std::size_t size) {
    void* p = std::malloc(size);
    SafeAllocRegister(tag, p);
    return p;
}

int SafeAllocUnregister(void* pointer) {
    const int i = Find(pointer);
    if (i < 0) return -3;
    // The tag stays behind, so SafeAllocTag still answers it until the entry is reused.
    g_entries[i].pointer = nullptr;
    return i;
}

void SafeFree(void* pointer) {
    if (pointer && SafeAllocUnregister(pointer) < 0)
        DebugTrace(
            "SAFEALLOC: WARNING - trying to free something that didn't make it to list (%lx)\n",
            Hex(pointer));
    std::free(pointer);
}

void SafeAllocDump() {
    DebugTrace("Dump of uncleared memory blocks:\n===========================\n");
    for (const SafeAllocEntry& e : g_entries)
        if (e.pointer) DebugTrace("%s: %lx\n", e.tag, Hex(e.pointer));
    DebugTrace("=========================== END MEM DUMP");
}

const char* SafeAllocTag(int index) {
    return index >= 0 && index < kSafeAllocEntries ? g_entries[index].tag : nullptr;
}

void* SafeAllocPointer(int index) {
    return index >= 0 && index < kSafeAllocEntries ? g_entries[index].pointer : nullptr;
}
