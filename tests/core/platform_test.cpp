#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fakes.h"
#include "gbk.h"
#include "handlers/runtime_failure.h"
#include "startup/display_check.h"

namespace qalcor {
namespace {

TEST(RuntimeFailure, ReportTextLaysOutCodeAndMessage) {
    EXPECT_EQ(
        runtimeFailureText(kSlotBelowOne.code, kSlotBelowOne.message),
        gbk("运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n"));
    EXPECT_EQ(
        runtimeFailureText(kSlotAboveCount.code, kSlotAboveCount.message),
        gbk("运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"));
}

// Writes what it is asked to show to stderr, where the death test can see it.
class StderrMessages : public MessageSink {
  public:
    void showMessage(TextView text, int flags, TextView caption) override {
        std::fprintf(stderr, "shown flags=%d caption=%s code=%s\n", flags,
                     caption == gbk("错误") ? "ok" : "wrong",
                     text.find(gbk("错误代码：") + "1\r") != TextView::npos ? "1" : "other");
        std::fflush(stderr);  // the report ends the process with _Exit, which flushes nothing
    }
};

// The status -1 reads as 255 where only its low byte reaches the parent.
#ifdef _WIN32
constexpr int kMinusOneStatus = -1;
#else
constexpr int kMinusOneStatus = 255;
#endif

TEST(RuntimeFailureDeathTest, SlotAboveTheCountShowsTheReportAndExitsWithMinusOne) {
    StderrMessages messages;
    VariableStore store(fatalSlotReporter(messages));
    store.appendSlot();
    EXPECT_EXIT(store.recordAt(2), ::testing::ExitedWithCode(kMinusOneStatus),
                "shown flags=16 caption=ok code=1");
}

#ifdef _WIN32

// The desktop is always there: nothing to check, whatever the environment says.
TEST(DisplayCheck, WindowsAlwaysHasADesktop) {
    const DisplayProbe nothingAnswers = [](const std::string&, bool) { return false; };
    EXPECT_FALSE(missingDisplayMessage([](const char*) -> const char* { return nullptr; }, {},
                                       nothingAnswers));
    EXPECT_TRUE(displayAnswers(":0", false));
}

#else

TEST(DisplayCheck, NeedsAReachableDisplayOrAnExplicitPlatform) {
    // Displays named "up..." answer, every other one does not.
    const DisplayProbe probe = [](const std::string& name, bool) {
        return name.rfind("up", 0) == 0;
    };
    const struct {
        std::map<std::string, std::string> env;
        std::vector<std::string_view> arguments;
        bool missing;
    } cases[] = {
        {{}, {}, true},
        {{{"DISPLAY", ""}}, {}, true},
        {{{"DISPLAY", "up:0"}}, {}, false},
        {{{"DISPLAY", ":0"}}, {}, true},  // set, but nothing listens
        {{{"WAYLAND_DISPLAY", "up-wayland"}}, {}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", "up:1"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, {}, false},
        // The toolkit's own options, with one dash or two, as it reads them.
        {{}, {"-platform", "offscreen"}, false},
        {{{"DISPLAY", ":0"}}, {"--platform", "minimal"}, false},
        {{}, {"-platform"}, true},  // no name after it
        {{}, {"-platform", ""}, true},
        {{}, {"offscreen", "-platform"}, true},
        {{}, {"-display", "up:2"}, false},
        {{{"DISPLAY", "up:0"}}, {"-display", ":3"}, true},  // the option names the display
        {{}, {"--display", ":3"}, true},
    };
    for (const auto& c : cases) {
        const auto message = missingDisplayMessage(
            [&](const char* name) -> const char* {
                const auto it = c.env.find(name);
                return it == c.env.end() ? nullptr : it->second.c_str();
            },
            c.arguments, probe);
        EXPECT_EQ(message.has_value(), c.missing)
            << c.arguments.size() << " arguments, " << c.env.size() << " variables";
        if (message) {
            EXPECT_NE(message->find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
            EXPECT_EQ(message->find('\n'), std::string::npos);
        }
    }
}

TEST(DisplayCheck, ProbesRealSockets) {
    EXPECT_FALSE(displayAnswers(":4711", false));
    // Display numbers past X's port range name no display; huge ones once overflowed.
    for (const char* name : {":2147483647", ":99999999999999999999", "localhost:59536",
                             "localhost:4294967295", ":-1", ":", ":1x"}) {
        EXPECT_FALSE(displayAnswers(name, false)) << name;
    }
    EXPECT_FALSE(displayAnswers("no-colon", false));
    EXPECT_FALSE(displayAnswers("/nonexistent/wayland-socket", true));
}

#endif

}  // namespace
}  // namespace qalcor
