#pragma once

#include "settings/IniRecord.h"

// The program's one settings record; all zero until the file is read.
extern IniRecord IniData;
