// Writes records A and B in turn to one file until it is killed; with "fresh", removes the file
// and writes record A to it anew, over and over.
#include "WriteLoopRecords.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "fresh") == 0)) {
        std::fprintf(stderr, "usage: %s FILE [fresh]\n", argv[0]);
        return 2;
    }
    while (argc == 3) {
        ::unlink(argv[1]);
        if (!WriteIni(argv[1], kLoopRecordA)) {
            return 1;
        }
    }
    for (;;) {
        if (!WriteIni(argv[1], kLoopRecordA) || !WriteIni(argv[1], kLoopRecordB)) {
            return 1;
        }
    }
}
