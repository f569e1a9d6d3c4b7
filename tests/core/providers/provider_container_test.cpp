#include "core/providers/provider_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravolin {
namespace {

struct Recorder {
  std::vector<std::string> events;
};

struct Tracked {
  Tracked(Recorder& target, std::string trackedName) : recorder(target), name(std::move(trackedName)) {
    recorder.events.push_back("create " + name);
  }
  ~Tracked() { recorder.events.push_back("dispose " + name); }
  Recorder& recorder;
  std::string name;
};

Recorder recorder;

const Provider<Tracked> baseProvider{"baseProvider", [](ProviderContainer&) {
                                       return std::make_shared<Tracked>(recorder, "base");
                                     }};
const Provider<Tracked> dependentProvider{"dependentProvider", [](ProviderContainer& container) {
                                            container.read(baseProvider);
                                            return std::make_shared<Tracked>(recorder, "dependent");
                                          }};
const Provider<int> startUpOnlyProvider{"startUpOnlyProvider", [](ProviderContainer&) -> std::shared_ptr<int> {
                                          throw UnimplementedError("startUpOnlyProvider must be overridden");
                                        }};
extern const Provider<int> selfProvider;
const Provider<int> selfProvider{"selfProvider", [](ProviderContainer& container) {
                                   return std::make_shared<int>(container.read(selfProvider));
                                 }};

TEST(ProviderContainer, CreatesLazilyOnceAndDisposesInReverseCreationOrder) {
  recorder.events.clear();
  {
    ProviderContainer container;
    EXPECT_TRUE(recorder.events.empty());
    Tracked& dependent = container.read(dependentProvider);
    EXPECT_EQ(&container.read(dependentProvider), &dependent);
    container.read(baseProvider);
  }
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"create base", "create dependent", "dispose dependent", "dispose base"}));
}

TEST(ProviderContainer, OverridesReplaceTheFactory) {
  ProviderContainer container;
  container.overrideWith(startUpOnlyProvider, std::make_shared<int>(42));
  EXPECT_EQ(container.read(startUpOnlyProvider), 42);
  EXPECT_THROW(container.overrideWith(startUpOnlyProvider, std::make_shared<int>(1)), std::logic_error)
      << "an instance already handed out cannot be replaced";
}

TEST(ProviderContainer, ReadingWithoutRequiredOverrideFailsWithItsMessageAndCanBeRetried) {
  ProviderContainer container;
  try {
    container.read(startUpOnlyProvider);
    FAIL() << "expected UnimplementedError";
  } catch (const UnimplementedError& error) {
    EXPECT_STREQ(error.what(), "startUpOnlyProvider must be overridden");
  }
  EXPECT_THROW(container.read(startUpOnlyProvider), UnimplementedError);
}

// What a module linking the application library sees on Windows: its own copy of a provider
// defined in a header, which must reach the override and instance made through the original.
TEST(ProviderContainer, ACopyOfAProviderFindsTheOriginalsOverrideAndInstance) {
  ProviderContainer container;
  const Provider<int> copy = startUpOnlyProvider;
  container.overrideWith(startUpOnlyProvider, std::make_shared<int>(7));
  EXPECT_EQ(&container.read(copy), &container.read(startUpOnlyProvider));
}

TEST(ProviderContainer, DetectsAProviderThatReadsItself) {
  ProviderContainer container;
  EXPECT_THROW(container.read(selfProvider), std::logic_error);
}

}  // namespace
}  // namespace dravolin
