/*
 * Defines the one settings record that the whole program shares.
 */
#include "settings/IniData.h"

IniRecord IniData;
