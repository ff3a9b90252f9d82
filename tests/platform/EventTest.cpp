// Callback lists changed by their own handlers while being raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Event.h"

using engine::Event;

namespace {

TEST(EventTest, HandlerAddedDuringARaiseFirstHearsTheNextOne) {
    Event<int> event;
    std::vector<std::string> heard;
    // Enough additions to make the list grow while the adding handler runs. Its captures
    // are small enough to live inside the list's own storage, and it reads them afterwards.
    event.Add([&event, &heard](int n) {
        if (n == 1)
            for (int i = 0; i < 64; ++i) event.Add([&heard](int m) { heard.push_back("late" + std::to_string(m)); });
        heard.push_back("adder" + std::to_string(n));
    });
    event(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder1"}));
    heard.clear();
    event(2);
    ASSERT_EQ(heard.size(), 65u);
    EXPECT_EQ(heard.front(), "adder2");
    EXPECT_EQ(heard.back(), "late2");
}

TEST(EventTest, HandlerRemovedDuringARaiseHearsNoMore) {
    Event<> event;
    int first = 0, second = 0, added = 0;
    int secondId = 0, addedId = 0;
    event.Add([&] {
        ++first;
        event.Remove(secondId);
        if (!addedId) {
            addedId = event.Add([&] { ++added; });
            event.Remove(addedId);  // taken back before it ever heard anything
        }
    });
    secondId = event.Add([&] { ++second; });
    event();
    event();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(event.Empty());
}

}  // namespace
