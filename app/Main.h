#pragma once

class Platform;

// The whole program: start-up, the event loop and shutdown. Returns the exit status.
int Main(int argc, char** argv);

// The same with a given platform, for tests that replace the display's answers.
int Main(int argc, char** argv, Platform* platform);
