#include "base/Lifetime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorvel;

TEST(LifetimeTest, GuardedCallbackDoesNothingOnceOwnerIsGone)
{
    int calls = 0;
    std::function<void(int)> callback;
    {
        auto owner = std::make_unique<Lifetime>();
        callback = owner->guard([&calls](int step) { calls += step; });
        callback(2);
        EXPECT_EQ(calls, 2);
    }
    callback(5);
    EXPECT_EQ(calls, 2);
}
