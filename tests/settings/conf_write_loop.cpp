// Sets one option of tintwell.conf to two long values in turn until it is killed.
#include "ConfWriteLoopValues.h"
#include "settings/UserSettings.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    UserSettings settings(argv[1]);
    for (;;) {
        if (!settings.setValue(kLoopKey, loopValueA()) ||
            !settings.setValue(kLoopKey, loopValueB())) {
            return 1;
        }
    }
}
