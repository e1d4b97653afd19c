#pragma once

namespace files {

// Lets the heap grow in large pages where the system grants them, and
// keeps what the process frees for its later allocations rather than
// handing it back: a run on the largest files takes some ten megabytes
// of tables (and the texts, which are read into memory), which would
// otherwise cost a page fault and a cleared page for every 4 KiB. It sets
// the heap of the whole process: called once, at the start of a process
// that updates files, before it allocates them. Only a hint; where the
// system has no such thing nothing happens.
void grow_heap_in_large_pages();

// Lets what the heap has not used yet grow in ordinary pages again, when
// the allocations to come are small enough that large pages would hold
// much more memory than they use. Only a hint, and only the first call of
// a process gives it: the heap is the process's, set once, not again by
// each of the runs that go on at once in threads while the others allocate.
void stop_growing_heap_in_large_pages();

}
