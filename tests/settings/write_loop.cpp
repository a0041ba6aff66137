// Writes records A and B in turn to one file until it is killed.
#include "WriteLoopRecords.h"
#include "settings/IniFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    for (;;) {
        if (!WriteIni(argv[1], kLoopRecordA) || !WriteIni(argv[1], kLoopRecordB)) {
            return 1;
        }
    }
}
