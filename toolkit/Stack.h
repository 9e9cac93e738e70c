// Room on the main thread's stack for deeply nested event loops.
#pragma once

namespace tarnivel::toolkit {

// Every nested loop (a message box opened inside the last one's loop) takes some of the main
// thread's stack. Raises the stack's limit so that a day's box after another holds for well
// over 48 hours, starting the program afresh with argv only where the memory layout leaves the
// stack too little room to grow. Call first thing in main, before any thread starts.
void reserveStackForNestedLoops(char** argv);

}  // namespace tarnivel::toolkit
