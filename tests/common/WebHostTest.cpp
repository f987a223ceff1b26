/*
 * Checks which hosts are accepted for web requests and what address is built from them. Each row
 * pairs a host with the full address expected for one fixed path, and the test hands that host to
 * both isUsableWebHost and webAddress, so verdict and address must agree.
 */
#include "common/WebHost.h"

#include <gtest/gtest.h>

namespace {

struct HostCase
{
    const char* host;
    const char* versionAddress; // empty: refused
};

// GoogleTest finds this overload through the argument's type; without it a failing row would print
// as raw bytes.
void PrintTo(const HostCase& host, std::ostream* out)
{
    *out << host.host;
}

class WebHostTest : public testing::TestWithParam<HostCase>
{
};

TEST_P(WebHostTest, RequestsGoOnlyToAnHttpsHostOrThisMachine)
{
    const QUrl host(QString::fromUtf8(GetParam().host));
    EXPECT_EQ(isUsableWebHost(host), *GetParam().versionAddress != '\0');
    EXPECT_EQ(webAddress(host, "/Downloadables/version.php").toString().toStdString(), GetParam().versionAddress);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, WebHostTest,
    testing::Values(HostCase{"https://velmarquint.example", "https://velmarquint.example/Downloadables/version.php"},
                    HostCase{"https://velmarquint.example/", "https://velmarquint.example/Downloadables/version.php"},
                    HostCase{"https://velmarquint.example:8443",
                             "https://velmarquint.example:8443/Downloadables/version.php"},
                    HostCase{"http://127.0.0.1:8080", "http://127.0.0.1:8080/Downloadables/version.php"},
                    HostCase{"http://localhost", "http://localhost/Downloadables/version.php"},
                    HostCase{"http://[::1]:80", "http://[::1]:80/Downloadables/version.php"},
                    HostCase{"http://velmarquint.example", ""}, HostCase{"http://127.0.0.1.example", ""},
                    HostCase{"http://128.0.0.1", ""}, HostCase{"ftp://velmarquint.example", ""},
                    HostCase{"https://user@velmarquint.example", ""}, HostCase{"https://velmarquint.example/x", ""},
                    HostCase{"https://velmarquint.example?x=1", ""}, HostCase{"velmarquint.example", ""},
                    HostCase{"", ""}));

} // namespace
