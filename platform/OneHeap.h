#pragma once

// Has every thread allocate from the one heap of the main thread. The program's few threads
// (Qt's display reader, its bus, a painting helper) allocate little and seldom; each would
// otherwise keep a heap of its own, resident for as long as the program runs. Called before
// any thread starts.
void useOneHeap();
