// Where the LIRC driver looks for its server on Windows, which has no lircd socket.
#include "driver_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/temporary_folder.h"

namespace corvane::lirc {
namespace {

using ::testing::HasSubstr;
using testing::TemporaryFolder;

std::string Device(const std::string& lirc) {
    return "<device>" + lirc +
           "<buttons><button caption=\"\" id=\"1\" image=\"rectangle|0|0|1|1\" lirc=\"KEY_OK\"/>"
           "</buttons></device>";
}

TEST(LircWindowsConfigTest, WithoutAnAddressTheServerIsOnThisMachinesLircPort) {
    const TemporaryFolder folder;
    std::string error;
    const auto config = ReadDriverConfig(folder.Write("device.xml", Device("<lirc/>")), error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->tcp, (TcpAddress{"localhost", 8765}));
}

TEST(LircWindowsConfigTest, AUnixSocketIsRefusedWithTheWayOut) {
    const TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(
        ReadDriverConfig(folder.Write("device.xml", Device("<lirc socket=\"lircd\"/>")), error)
            .has_value());
    EXPECT_THAT(error, HasSubstr("names a Unix socket, which the driver does not use on Windows: "
                                 "name the LIRC server with \"host\""));
}

}  // namespace
}  // namespace corvane::lirc
