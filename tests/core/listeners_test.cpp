#include "core/listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelmo::test {
namespace {

// Several parties hear the same news; one leaving takes out only its own callback.
TEST(Listeners, EachPartyHearsUntilItLeavesAndNoOneReplacesAnother) {
    Listeners<const std::string&> news;
    std::vector<std::string> heard;
    Subscription a = news.Subscribe([&](const std::string& s) { heard.push_back("a:" + s); });
    Subscription b = news.Subscribe([&](const std::string& s) { heard.push_back("b:" + s); });
    news.Notify("1");
    a.Cancel();
    news.Notify("2");
    {
        Subscription c = news.Subscribe([&](const std::string& s) { heard.push_back("c:" + s); });
        news.Notify("3");
    }
    news.Notify("4");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2", "b:3", "c:3", "b:4"}));
    // A subscription moved elsewhere still leaves when its new holder ends.
    std::optional<Subscription> moved;
    moved.emplace(std::move(b));
    moved.reset();
    EXPECT_TRUE(news.Empty());
}

// A callback may end its own subscription or another's while the list runs, and a subscription
// may outlive the list it joined.
TEST(Listeners, LeavingWhileTheListRunsAndAfterItIsGone) {
    auto news = std::make_unique<Listeners<>>();
    int first = 0, second = 0, late = 0;
    Subscription s2;
    Subscription late_one;
    Subscription s1 = news->Subscribe([&] {
        ++first;
        s1.Cancel();  // leaves while its own callback runs
        s2.Cancel();  // and takes the next one out before it is called
        late_one = news->Subscribe([&] { ++late; });
    });
    s2 = news->Subscribe([&] { ++second; });
    news->Notify();
    news->Notify();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 1);  // joined during the first round, heard from the second on
    news.reset();
    late_one.Cancel();  // the list is gone: nothing to do
}

}  // namespace
}  // namespace quelmo::test
