#include "updates/VersionCompare.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct VersionCase {
    const char* left;
    const char* right;
    int expected; // the sign of compareVersions(left, right)
};

class VersionOrder : public testing::TestWithParam<VersionCase> { };

int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST_P(VersionOrder, ComparesBothWays)
{
    const VersionCase& c = GetParam();
    const QString left = QString::fromUtf8(c.left);
    const QString right = QString::fromUtf8(c.right);
    EXPECT_EQ(sign(compareVersions(left, right)), c.expected) << c.left << " vs " << c.right;
    EXPECT_EQ(sign(compareVersions(right, left)), -c.expected) << c.right << " vs " << c.left;
}

INSTANTIATE_TEST_SUITE_P(Table, VersionOrder,
    testing::Values(
        // Numeric, not textual, components.
        VersionCase { "1.10", "1.9", 1 }, VersionCase { "2.0", "10.0", -1 }, VersionCase { "1.2.10", "1.2.9", 1 },
        VersionCase { "1.02", "1.2", 0 },
        // Missing components count as 0.
        VersionCase { "1.2", "1.2.0", 0 }, VersionCase { "1.2", "1.2.0.0", 0 }, VersionCase { "1.2", "1.2.1", -1 },
        VersionCase { "1", "0.9.9", 1 },
        // A pre-release is below its release, above the release before.
        VersionCase { "2.0-beta", "2.0", -1 }, VersionCase { "2.0b3", "2.0", -1 }, VersionCase { "2.0rc1", "1.9", 1 },
        VersionCase { "2.0.0-rc.1", "2.0", -1 },
        // Pre-releases among themselves.
        VersionCase { "2.0-alpha", "2.0-beta", -1 }, VersionCase { "2.0b2", "2.0b10", -1 },
        VersionCase { "2.0-beta.2", "2.0-beta.11", -1 }, VersionCase { "2.0-beta", "2.0-beta.1", -1 },
        VersionCase { "2.0-BETA", "2.0-beta", 0 }, VersionCase { "2.0-1", "2.0-alpha", -1 },
        // Decoration that does not count.
        VersionCase { "v1.4", "1.4", 0 }, VersionCase { " 1.4 ", "1.4", 0 }, VersionCase { "1.4+45", "1.4+46", 0 },
        // Numbers too long for any integer type.
        VersionCase { "1.123456789012345678901234567890", "1.123456789012345678901234567889", 1 },
        // Texts without a number sort below every numbered version.
        VersionCase { "", "0.0.1", -1 }, VersionCase { "Unknown", "0.1", -1 }, VersionCase { "", "", 0 }));

} // namespace
} // namespace quorvel
