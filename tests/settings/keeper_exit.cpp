// Leaves through exit(1), the way the toolkit leaves when its display connection breaks, after
// using a RecordKeeper on FILE as MODE says; the exit itself is what writes, or must not.
#include "WriteLoopRecords.h"
#include "settings/IniFile.h"
#include "settings/RecordKeeper.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE pending|saved|closed|destroyed|unchanged\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const std::string mode = argv[2];
    // Left alive on purpose: exit() runs no destructors of locals.
    auto* keeper = new RecordKeeper(file, kLoopRecordA);
    if (mode == "pending") {
        keeper->capture(kLoopRecordB);
    } else if (mode == "saved") {
        keeper->capture(kLoopRecordB);
        keeper->save();
        // Another writer after ours: the exit has nothing left to write over it.
        WriteIni(file, kLoopRecordA);
    } else if (mode == "closed") {
        keeper->capture(kLoopRecordB);
        keeper->close();
        keeper->capture(kLoopRecordA);
        WriteIni(file, kLoopRecordA);
    } else if (mode == "destroyed") {
        keeper->capture(kLoopRecordB);
        delete keeper;
    } else if (mode == "unchanged") {
        keeper->capture(kLoopRecordA);
    } else {
        return 2;
    }
    std::exit(1);
}
