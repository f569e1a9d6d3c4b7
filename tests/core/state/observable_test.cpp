#include "core/state/observable.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dravolin {
namespace {

TEST(Observable, NotifiesOnChangeOnlyAndStopsWhenTheSubscriptionEnds) {
  Observable<int> value(1);
  std::vector<int> seen;
  {
    auto subscription = value.subscribe([&](int next) { seen.push_back(next); });
    value.set(2);
    value.set(2);
    value.set(3);
  }
  value.set(4);
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));
  EXPECT_EQ(value.value(), 4);
}

TEST(Observable, ListenerMayUnsubscribeAnotherDuringNotification) {
  Observable<int> value(0);
  std::vector<char> calls;
  std::optional<Subscription> second;
  auto first = value.subscribe([&](int) {
    calls.push_back('a');
    second.reset();
  });
  second = value.subscribe([&](int) { calls.push_back('b'); });
  value.set(1);
  EXPECT_EQ(calls, std::vector<char>{'a'});
}

TEST(Observable, SubscriptionMayOutliveTheObservable) {
  Subscription subscription;
  {
    Observable<int> value(0);
    subscription = value.subscribe([](int) {});
  }
  subscription.reset();  // must not touch the destroyed observable
  SUCCEED();
}

}  // namespace
}  // namespace dravolin
