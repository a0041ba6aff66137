/*
 * Checks how an activation request is turned into a one-line message and back, and how it is built
 * from the environment. One table feeds lines to the parser and writes each accepted request out
 * again. The other sets the two launcher variables, reads them through fromEnvironment and removes
 * them after each case. Without a usable token the outcome there is the plain request.
 */
#include "platform/ActivationRequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Token = ActivationRequest::Token;

struct MessageCase {
    const char* name;
    // A std::string, not a C string, because one case carries a NUL in the middle; its length of
    // 19 is given by hand to keep the bytes after it.
    std::string line;
    std::optional<ActivationRequest> expected;
};

std::ostream& operator<<(std::ostream& out, const MessageCase& c) {
    return out << c.name;
}

class ActivationMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ActivationMessageTest, IsTakenOrRefused) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(ActivationRequest::parse(c.line), c.expected);
    if (c.expected) {
        // An accepted line must be reproduced byte for byte, so reading and writing cannot drift
        // apart.
        EXPECT_EQ(c.expected->message(), c.line);
    }
}

const std::string kLongest(ActivationRequest::kLongestToken, 'a');

// The rows pin down the grammar: lower-case activate, then optionally one space, x11 or wayland,
// one space and a token, then a newline as the last byte. A token has from 1 to kLongestToken
// characters, with no spaces, control characters or bytes above ASCII.
INSTANTIATE_TEST_SUITE_P(
    Lines, ActivationMessageTest,
    testing::Values(
        MessageCase{"Plain", "activate\n", ActivationRequest{}},
        MessageCase{"StartupId", "activate x11 tintwell-1234-host-launcher_TIME5678\n",
                    ActivationRequest{Token::X11StartupId, "tintwell-1234-host-launcher_TIME5678"}},
        MessageCase{"WaylandToken", "activate wayland 3f2a9c1e-77b0-4d8e\n",
                    ActivationRequest{Token::WaylandActivation, "3f2a9c1e-77b0-4d8e"}},
        MessageCase{"LongestToken", "activate wayland " + kLongest + "\n",
                    ActivationRequest{Token::WaylandActivation, kLongest}},
        MessageCase{"TokenTooLong", "activate wayland " + kLongest + "a\n", std::nullopt},
        MessageCase{"LineTooLong", "activate\n" + std::string(300, ' '), std::nullopt},
        MessageCase{"NoNewline", "activate", std::nullopt}, MessageCase{"Empty", "", std::nullopt},
        MessageCase{"CarriageReturn", "activate\r\n", std::nullopt},
        MessageCase{"TabInToken", "activate x11 abc\tdef\n", std::nullopt},
        MessageCase{"EscapeInToken", "activate wayland abc\x1b[2Jdef\n", std::nullopt},
        MessageCase{"NulInToken", std::string("activate x11 ab\0cd\n", 19), std::nullopt},
        MessageCase{"DeleteInToken", "activate x11 abc\x7f\n", std::nullopt},
        MessageCase{"NonAscii", "activate wayland t\xc3\xa9\n", std::nullopt},
        MessageCase{"SpaceInToken", "activate x11 abc def\n", std::nullopt},
        MessageCase{"EmptyToken", "activate x11 \n", std::nullopt},
        MessageCase{"NoToken", "activate x11\n", std::nullopt},
        MessageCase{"UnknownKind", "activate mir abc\n", std::nullopt},
        MessageCase{"TwoSpaces", "activate  x11 abc\n", std::nullopt},
        MessageCase{"OtherCommand", "quit\n", std::nullopt},
        MessageCase{"UpperCase", "ACTIVATE\n", std::nullopt}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The message of a request whose token could not be sent is the plain one.
TEST(ActivationRequestTest, MalformedTokenIsNotSent) {
    // Written out as it stands, this token would give a line that parse refuses, as SpaceInToken
    // shows, and the activation would be lost with it.
    EXPECT_EQ((ActivationRequest{Token::X11StartupId, "a b"}).message(), "activate\n");
    EXPECT_EQ((ActivationRequest{Token::WaylandActivation, ""}).message(), "activate\n");
}

struct EnvironmentCase {
    const char* name;
    const char* startupId;
    const char* activationToken;
    bool wayland;
    ActivationRequest expected;
};

std::ostream& operator<<(std::ostream& out, const EnvironmentCase& c) {
    return out << c.name;
}

class ActivationEnvironmentTest : public testing::TestWithParam<EnvironmentCase> {
protected:
    static void set(const char* name, const char* value) {
        // Null removes the variable, which keeps a value inherited from the shell out of the case.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // The environment belongs to the whole process, so the values must not reach the next test;
    // this runs after a failed case too.
    void TearDown() override {
        ::unsetenv("DESKTOP_STARTUP_ID");
        ::unsetenv("XDG_ACTIVATION_TOKEN");
    }
};

TEST_P(ActivationEnvironmentTest, TakesTheLaunchersToken) {
    const EnvironmentCase& c = GetParam();
    set("DESKTOP_STARTUP_ID", c.startupId);
    set("XDG_ACTIVATION_TOKEN", c.activationToken);
    EXPECT_EQ(ActivationRequest::fromEnvironment(c.wayland), c.expected);
}

// Both variables are set in the first two rows, so only the wayland flag decides between them. The
// newline in the last row makes the token malformed.
INSTANTIATE_TEST_SUITE_P(
    Launchers, ActivationEnvironmentTest,
    testing::Values(
        EnvironmentCase{"X11", "id_TIME1", "token", false, {Token::X11StartupId, "id_TIME1"}},
        EnvironmentCase{"Wayland", "id_TIME1", "token", true, {Token::WaylandActivation, "token"}},
        EnvironmentCase{"NoneGiven", nullptr, nullptr, true, {}},
        EnvironmentCase{"Malformed", "id\nactivate", nullptr, false, {}}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
