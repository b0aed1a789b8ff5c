#include "base/Log.h"

#include "support/LogCapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct FolderCase {
    const char* sourceFile;
    const char* category;
};

class LogCategoryTest : public testing::TestWithParam<FolderCase> { };

// The folder below the project's src/ names the category, wherever the checkout lies and
// however the compiler was given the path.
TEST_P(LogCategoryTest, TheSourceFoldersNameTheCategory)
{
    EXPECT_STREQ(logCategory(GetParam().sourceFile).categoryName(), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(Folders, LogCategoryTest,
    testing::Values(FolderCase { "/work/quorvel/src/data/SnippetStore.cpp", "quorvel.data" },
        FolderCase { "../src/platform/x11/X11EventTap.cpp", "quorvel.platform.x11" },
        FolderCase { "src/platform/ibus/EngineService.cpp", "quorvel.platform.ibus" },
        FolderCase { "/work/quorvel/src/platform/common/QtPasteboard.cpp", "quorvel.platform" },
        FolderCase { "/home/ann/src/quorvel/src/ui/settings/GeneralSettingsTab.cpp", "quorvel.ui" },
        FolderCase { "/home/ann/src/quorvel/src/insertion/TextReplacer.cpp", "quorvel.insertion" },
        FolderCase { "/home/ann/src/quorvel/src/input/KeyboardMonitor.cpp", "quorvel.input" },
        FolderCase { "/home/ann/src/quorvel/tests/data/SearchTest.cpp", "quorvel" },
        FolderCase { "/home/ann/mysrc/app/main.cpp", "quorvel" }, FolderCase { "", "quorvel" }));

class LogLevelTest : public testing::Test {
protected:
    ~LogLevelTest() override { QLoggingCategory::setFilterRules(QString()); }

    test::LogCapture log;
};

TEST_F(LogLevelTest, InfoAndWarningsAreWrittenAndDebugLinesKeptBack)
{
    logLine(QStringLiteral("[Test] info"));
    logLine(QStringLiteral("[Test] warning"), LogLevel::Warning);
    logLine(QStringLiteral("[Test] debug"), LogLevel::Debug);
    EXPECT_EQ(log.lines(), QStringList({ QStringLiteral("[Test] info"), QStringLiteral("[Test] warning") }));
    for (const char* file : { "src/data/A.cpp", "src/platform/x11/A.cpp", "src/ui/A.cpp", "src/app/main.cpp" }) {
        EXPECT_TRUE(logCategory(file).isInfoEnabled()) << file;
        EXPECT_FALSE(logCategory(file).isDebugEnabled()) << file;
    }
}

TEST_F(LogLevelTest, VerboseLetsTheDebugLinesThrough)
{
    logVerbosely();
    logLine(QStringLiteral("[Test] debug"), LogLevel::Debug);
    EXPECT_EQ(log.lines(), QStringList { QStringLiteral("[Test] debug") });
    EXPECT_TRUE(logCategory("src/platform/ibus/A.cpp").isDebugEnabled());
}

// The rules QT_LOGGING_RULES carries work the same way, one category at a time.
TEST_F(LogLevelTest, RulesSwitchOneCategoryOffAndLeaveTheOthers)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.data.info=false\nquorvel.platform.x11.debug=true"));
    EXPECT_FALSE(logCategory("src/data/SnippetStore.cpp").isInfoEnabled());
    EXPECT_TRUE(logCategory("src/data/SnippetStore.cpp").isWarningEnabled());
    EXPECT_TRUE(logCategory("src/input/KeyboardMonitor.cpp").isInfoEnabled());
    EXPECT_TRUE(logCategory("src/platform/x11/XConnection.cpp").isDebugEnabled());
    EXPECT_FALSE(logCategory("src/platform/ibus/EngineService.cpp").isDebugEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.info=false"));
    logLine(QStringLiteral("[Test] from a test file"));
    EXPECT_TRUE(log.lines().isEmpty());
}

} // namespace
} // namespace quorvel
