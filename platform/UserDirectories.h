#pragma once

#include <string>

// The user's base folders, taken from the environment byte for byte: a name that is not valid
// UTF-8 names the folder it names, not a re-encoded neighbour. Empty when there is none.

// $XDG_CONFIG_HOME when it is an absolute path, else the home folder's ".config".
std::string userConfigDirectory();

// $XDG_DATA_HOME when it is an absolute path, else the home folder's ".local/share".
std::string userDataDirectory();

// $XDG_CACHE_HOME when it is an absolute path, else the home folder's ".cache".
std::string userCacheDirectory();

// $HOME when set, else the home folder of the user's account.
std::string userHomeDirectory();
