#pragma once

#include "ui/common/Language.h"

#include <optional>
#include <string>

// True when the command line asks to skip the splash: its first four characters after
// leading spaces are "/pas", compared with case; a shorter text is compared whole.
bool skipsSplash(const std::string& commandLine);

// --help and --version print to standard output and give 0; any other option starting
// with "--" prints the usage to standard error and gives 2. Otherwise nothing: run. A "--"
// ends the options: what follows it is never answered here. The texts are in the given language.
std::optional<int> answerCommandLine(int argc, const char* const* argv,
                                     Language language = Language::Japanese);

// What --help prints.
std::string usageText(Language language);
