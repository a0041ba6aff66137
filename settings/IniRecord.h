#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The whole content of color.ini; the file layout is pinned by offset in IniRecord.cpp.
struct IniRecord {
    uint8_t Mark0 = 0;
    uint8_t Mark1 = 0;
    int16_t WinTop = 0;
    int16_t WinLeft = 0;
    uint8_t TagOn = 0;
    uint8_t TagCase = 0;
    uint8_t LowerOn = 0;
    uint8_t FrontOn = 0;

    bool operator==(const IniRecord&) const = default;
};

constexpr std::size_t kIniRecordSize = 10;

// Missing bytes read as 0; bytes after the record are ignored.
IniRecord recordFromBytes(std::span<const uint8_t> bytes);
std::array<uint8_t, kIniRecordSize> bytesFromRecord(const IniRecord& record);
