#pragma once

#include "settings/IniFile.h"
#include "settings/IniRecord.h"

#include <filesystem>

// color.ini kept in step with the running program: the record captured last and the one the
// file is known to hold. A write happens only when they differ, and a process exit that skips
// the shutdown (a toolkit that loses its display connection calls exit) still writes what was
// captured last. One keeper per process is live for the exit; the one made last.
class RecordKeeper {
public:
    // onDisk: what the file held when it was read. With an empty path nothing is written.
    RecordKeeper(std::filesystem::path file, const IniRecord& onDisk);
    ~RecordKeeper();
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

    // The record as captured now; it stays in memory until the next write.
    void capture(const IniRecord& record);
    const IniRecord& captured() const { return captured_; }
    // The captured record is not yet in the file.
    bool pending() const;
    // The captured record stands for what the file holds: the same settings, maybe in another
    // form (a 1 where a capture puts 255). Nothing is written until a capture differs.
    void markSaved();

    // Writes the captured record unless the file already holds it. False when a write failed
    // or was refused; lastWrite says which.
    bool save();
    // Writes the captured record whatever the file holds.
    bool write();
    // The shutdown's write; afterwards nothing is written, at exit or otherwise.
    bool close();

    // The outcome of the last write tried; Written before any.
    const IniWriteResult& lastWrite() const { return lastWrite_; }

    // What the exit does, for a toolkit that ends the process without running exit handlers:
    // the live keeper's captured record is written unless the file already holds it.
    static void saveLive();

private:
    std::filesystem::path file_;
    IniRecord captured_;
    IniRecord onDisk_;
    IniWriteResult lastWrite_{IniWriteResult::Outcome::Written, {}};
    bool closed_ = false;
};
