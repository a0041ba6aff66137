/*
 * Converts the settings record to and from its ten-byte file form, field by field at fixed offsets
 * instead of copying the struct, so neither padding nor the machine's byte order reaches the file.
 * Both directions go through the same offset constants, so a record survives the round trip
 * unchanged.
 */
#include "settings/IniRecord.h"

namespace {

constexpr std::size_t kMark0 = 0;
constexpr std::size_t kMark1 = 1;
constexpr std::size_t kWinTop = 2;
constexpr std::size_t kWinLeft = 4;
constexpr std::size_t kTagOn = 6;
constexpr std::size_t kTagCase = 7;
constexpr std::size_t kLowerOn = 8;
constexpr std::size_t kFrontOn = 9;

// Low byte first: the bytes 0x38 0xFF combine to 0xFF38, which the cast to a signed type turns
// into -200.
int16_t readInt16(const std::array<uint8_t, kIniRecordSize>& bytes, std::size_t offset) {
    const auto value = static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<int16_t>(value);
}

void writeInt16(std::array<uint8_t, kIniRecordSize>& bytes, std::size_t offset, int16_t value) {
    const auto raw = static_cast<uint16_t>(value);
    bytes[offset] = static_cast<uint8_t>(raw & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(raw >> 8);
}

} // namespace

IniRecord recordFromBytes(std::span<const uint8_t> bytes) {
    // Input shorter than the record leaves these zeros in place, so the reads at fixed offsets
    // below stay in bounds.
    std::array<uint8_t, kIniRecordSize> padded{};
    for (std::size_t i = 0; i < padded.size() && i < bytes.size(); ++i) {
        padded[i] = bytes[i];
    }
    IniRecord record;
    record.Mark0 = padded[kMark0];
    record.Mark1 = padded[kMark1];
    record.WinTop = readInt16(padded, kWinTop);
    record.WinLeft = readInt16(padded, kWinLeft);
    record.TagOn = padded[kTagOn];
    record.TagCase = padded[kTagCase];
    record.LowerOn = padded[kLowerOn];
    record.FrontOn = padded[kFrontOn];
    return record;
}

std::array<uint8_t, kIniRecordSize> bytesFromRecord(const IniRecord& record) {
    std::array<uint8_t, kIniRecordSize> bytes{};
    bytes[kMark0] = record.Mark0;
    bytes[kMark1] = record.Mark1;
    writeInt16(bytes, kWinTop, record.WinTop);
    writeInt16(bytes, kWinLeft, record.WinLeft);
    bytes[kTagOn] = record.TagOn;
    bytes[kTagCase] = record.TagCase;
    bytes[kLowerOn] = record.LowerOn;
    bytes[kFrontOn] = record.FrontOn;
    return bytes;
}
