#pragma once

#include <cstdint>
#include <string>

// The program directory, ending in exactly one "/".
extern std::string AppDir;
// The decimal colour count of the display; only "256" changes what the program does.
extern std::string ColorDepth;
// While 1, the next change notification of an HSV bar is consumed and does nothing else.
extern uint8_t ChangeSkip;

// planes x 2^bits as decimal digits, exact for every depth a display can report.
std::string colorDepthText(int bitsPerPixel, int planes);
