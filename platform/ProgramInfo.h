#pragma once

#include <string>
#include <vector>

// The absolute path of the running executable, or of argv0 when /proc is unavailable.
std::string executablePath(const char* argv0);

// The directory of the running executable, or of argv0 when /proc is unavailable.
std::string executableDirectory(const char* argv0);

// path with exactly one trailing "/" ("/" itself stays as it is).
std::string withTrailingSeparator(std::string path);

// The index of the first "--", which ends the options, or argc when there is none.
int endOfOptions(int argc, const char* const* argv);

// The arguments after the program's name, joined by single spaces; with a "--", only those
// after it.
std::string commandLineText(int argc, const char* const* argv);
