// Host lookups: by name and in reverse over the loopback address, and refusals that throw instead of
// ending the program.
#include "net_host_info.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace framework {
namespace {

TEST(NetHostInfo, LooksUpByNameAndInReverse) {
    CNetHostInfo by_name("localhost", CNetHostInfo::kByName);
    const auto& addresses = by_name.Addresses();
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());

    CNetHostInfo by_address("127.0.0.1", CNetHostInfo::kByAddress);
    EXPECT_NE(by_address.OfficialName(), "");
    EXPECT_EQ(by_address.Addresses(), std::vector<std::string>{"127.0.0.1"});
}

TEST(NetHostInfo, RefusalsThrowWithTheirTexts) {
    struct Case {
        const char* text;
        int kind;
        const char* message;
    } cases[] = {
        {"localhost", 2, "unknown host type: host name/address has to be given "},
        {"300.1.2.3", CNetHostInfo::kByAddress, "Error calling inet_addr()"},
        {"localhost", CNetHostInfo::kByAddress, "Error calling inet_addr()"},
    };
    for (const Case& c : cases) {
        try {
            CNetHostInfo info(c.text, c.kind);
            ADD_FAILURE() << c.text << " was looked up";
        } catch (const CNetException& failure) {
            EXPECT_EQ(failure.Code(), 0) << c.text;
            EXPECT_EQ(failure.Message(), c.message) << c.text;
        }
    }
}

TEST(NetHostInfo, AReportGoesToStandardOutput) {
    testing::internal::CaptureStdout();
    // Capturing has to begin before Report runs, or its text would go to the real output and the
    // comparison would see an empty string.
    CNetException(11001, "Authoritative Answer Host not found.").Report();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error detect: \n\t\t==> error code: 11001\n\t\t==> error message: Authoritative Answer Host "
              "not found.\n");
}

}  // namespace
}  // namespace framework
