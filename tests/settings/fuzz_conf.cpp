// Bytes -> tintwell.conf text, one option read and set, checking what must always hold.
#include "settings/ConfText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborting, rather than returning an error, is what makes libFuzzer report the input as a crash
// and keep it.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "conf invariant broken: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

constexpr std::string_view kKeys[] = {
    "Picker/snapToWebSafe", "S/k", "General/x", "general/x", "S/a/b", "日本/語",
    "%General/x",           "S/ ",
};

} // namespace

// The first byte picks the key, the second the value's length; then the value, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < 2) {
        return 0;
    }
    const std::string_view key = kKeys[uint8_t(input[0]) % std::size(kKeys)];
    // The cast matters where char is signed: byte 0xFF gives 255 % 64 = 63, not a negative number
    // that turns huge as a size_t. The cap at size - 2 keeps both substr calls in range.
    const std::size_t valueSize = std::min<std::size_t>(uint8_t(input[1]) % 64, size - 2);
    const std::string_view value = input.substr(2, valueSize);
    const std::string_view text = input.substr(2 + valueSize);

    for (const std::string_view other : kKeys) {
        const std::optional<std::string> read = confValue(text, other);
        check(!read || isConfValue(*read), "a value read is UTF-8");
    }
    const std::optional<std::string> written = withConfValue(text, key, value);
    // Checked both ways: a UTF-8 value must be accepted whatever the text holds, and any other
    // value refused.
    check(written.has_value() == isConfValue(value), "only values that are not UTF-8 refused");
    if (!written) {
        return 0;
    }
    // An empty optional never equals a value, so a key that is missing after the write fails here
    // too.
    check(confValue(*written, key) == value, "the value set reads back");
    check(withConfValue(*written, key, value) == written, "setting it again changes nothing");
    for (const std::string_view other : kKeys) {
        if (other != key) {
            // Two empty optionals compare equal, so an absent option must also stay absent.
            check(confValue(*written, other) == confValue(text, other), "other options kept");
        }
    }
    // Everything but a part of one line is kept byte for byte.
    const std::size_t shorter = std::min(text.size(), written->size());
    std::size_t prefix = 0;
    while (prefix < shorter && text[prefix] == (*written)[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // Stopping at shorter - prefix keeps the two runs from overlapping. For "aa" and "aaa" the
    // prefix is 2 and the suffix must stay 0, or the length below would wrap.
    while (suffix < shorter - prefix &&
           text[text.size() - 1 - suffix] == (*written)[written->size() - 1 - suffix]) {
        ++suffix;
    }
    // The old bytes that were replaced: "k=1\n" turned into "k=22\n" has prefix 2 and suffix 1,
    // leaving "1". A pure insertion leaves nothing and passes.
    const std::string_view replaced = text.substr(prefix, text.size() - suffix - prefix);
    check(replaced.find_first_of("\r\n") == std::string_view::npos, "other lines kept");
    return 0;
}
