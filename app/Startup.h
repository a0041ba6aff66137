#pragma once

#include <string>

// True when the command line asks to skip the splash: its first four characters after
// leading spaces are "/pas", compared with case; a shorter text is compared whole.
bool skipsSplash(const std::string& commandLine);
