/*
 * Pins down the text handling behind X11 launch activation: reading a launch time out of an id,
 * composing the message that removes the id, and cutting a message into 20-byte chunks. The last
 * test sends a composed message through the chunker and joins the pieces again.
 */
#include "platform/X11Activation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(X11Activation, TheLaunchTimeComesFromTheIdsTimeField) {
    // 4294967295 is the largest 32-bit value and still counts; one more gives no time, as do 0 and
    // a field without digits.
    const struct {
        const char* id;
        std::optional<uint32_t> time;
    } cases[] = {
        {"launcher-42-host-tintwell_TIME1234", 1234u},
        {"_TIME4294967295", 4294967295u},
        // The last time field counts: a launcher's own name may hold the word.
        {"my_TIME_app-1_TIME77", 77u},
        {"launcher-42-host-tintwell", std::nullopt},
        {"tintwell_TIME", std::nullopt},
        {"tintwell_TIMEsoon", std::nullopt},
        {"tintwell_TIME0", std::nullopt},
        {"tintwell_TIME4294967296", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(X11Activation::launchTime(c.id), c.time) << c.id;
    }
}

TEST(X11Activation, TheRemoveMessageQuotesWhatItMust) {
    EXPECT_EQ(X11Activation::removeMessage("id_TIME5"), "remove: ID=id_TIME5");
    EXPECT_EQ(X11Activation::removeMessage("a\"b\\c"), "remove: ID=\"a\\\"b\\\\c\"");
}

TEST(X11Activation, AMessageGoesOutIn20ByteChunksWithItsNul) {
    const std::string nineteen(19, 'x');
    ASSERT_EQ(X11Activation::messageChunks(nineteen).size(), 1u);
    EXPECT_EQ(X11Activation::messageChunks(nineteen)[0][19], '\0');

    // Twenty characters and the NUL make 21 bytes, so the terminator needs a second chunk,
    // zero-filled to its end.
    const std::string twenty(20, 'y');
    const auto chunks = X11Activation::messageChunks(twenty);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(std::string(chunks[0].data(), 20), twenty);
    EXPECT_EQ(chunks[1], (std::array<char, 20>{}));

    const std::string message = X11Activation::removeMessage("launcher-42-host-tintwell_TIME1234");
    std::string joined;
    for (const auto& chunk : X11Activation::messageChunks(message)) {
        joined.append(chunk.data(), chunk.size());
    }
    EXPECT_EQ(joined.size() % 20, 0u);
    EXPECT_EQ(joined.substr(0, message.size() + 1), message + '\0');
    // Nothing but NULs may follow the text, which covers both the terminator and the padding.
    EXPECT_EQ(joined.find_first_not_of('\0', message.size()), std::string::npos);
}

} // namespace
