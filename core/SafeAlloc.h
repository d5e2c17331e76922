#pragma once

#include <cstddef>

// One fixed table of tagged blocks taken with the C library's malloc, so that the blocks
// never released can be listed (SafeAllocDump). Main thread only.

constexpr int kSafeAllocEntries = 20000;
constexpr int kSafeAllocTagLength = 19;

// Every entry free.
void SafeAllocClear();

// malloc(size), recorded under the tag (cut to 19 characters) in the first free entry;
// returned unrecorded when the table is full.
void* SafeAlloc(const char* tag, std::size_t size);

// Records an existing block in the first free entry; nothing when the table is full.
void SafeAllocRegister(const char* tag, void* pointer);

// Frees the entry that holds the pointer and answers its index; -3 when none holds it.
int SafeAllocUnregister(void* pointer);

// Frees the entry that holds the pointer, then the block itself (also when no entry held
// it, which is traced).
void SafeFree(void* pointer);

// Traces every entry in use, tag and pointer.
void SafeAllocDump();

// The tag of entry index and whether it is in use; for tests and the dump.
const char* SafeAllocTag(int index);
void* SafeAllocPointer(int index);
