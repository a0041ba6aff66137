#pragma once

// The whole program: start-up, the event loop and shutdown. Returns the exit status.
int Main(int argc, char** argv);
