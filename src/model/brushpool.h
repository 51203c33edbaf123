// brushpool.h -- the memory of faces, windings and brushes: slots of a few sizes cut from large
// blocks, since a map of a hundred thousand faces would otherwise cost as many allocations and
// a page fault for every few of them.
#pragma once
#include <cstddef>

// A slot of at least size bytes, aligned for any of the three; uninitialised.
void* BrushPool_Alloc(size_t size);
// Gives back a slot of BrushPool_Alloc with the size it was asked for; null is ignored.
void BrushPool_Free(void* slot, size_t size);
// Work about to take this many bytes of slots: the blocks beyond what the pool holds are made
// ready on another thread, their pages touched there while this one works.
void BrushPool_Reserve(size_t bytes);
