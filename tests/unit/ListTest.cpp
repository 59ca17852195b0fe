// The ordered object list and type tests on shared objects.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/List.h"

using namespace Platform;

namespace {
struct Apple : TObject {
  int id;
  explicit Apple(int i) : id(i) {}
};
struct Pear : TObject {};

// Each<Apple> passes over other types, so the result can be shorter than Count().
std::vector<int> Ids(const TList& list) {
  std::vector<int> ids;
  list.Each<Apple>([&](Apple& a) { ids.push_back(a.id); });
  return ids;
}
}  // namespace

TEST(List, KeepsOrderRemovesByIdentityAndCopiesIndependently) {
  TList list;
  auto a = std::make_shared<Apple>(1), b = std::make_shared<Apple>(2),
       c = std::make_shared<Apple>(3);
  list.AddLast(a);
  list.AddLast(std::make_shared<Pear>());
  list.AddLast(b);
  list.AddLast(c);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));  // the pear is skipped

  Ref<TList> copy = list.Copy();
  copy->Reverse();
  EXPECT_EQ(Ids(*copy), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));

  // Remove reports whether the object was in the list, so the second try returns false.
  EXPECT_TRUE(list.Remove(b.get()));
  EXPECT_FALSE(list.Remove(b.get()));
  list.AddLast(b);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 2}));
  // Three apples and the pear, which Ids leaves out.
  EXPECT_EQ(list.Count(), 4u);
}

TEST(List, HoldsItsObjectsAlive) {
  auto list = CreateList();
  // A weak_ptr watches without owning, so it cannot keep the apple alive itself.
  std::weak_ptr<Apple> watch;
  {
    auto a = std::make_shared<Apple>(7);
    watch = a;
    ListAddLast(list, a);
  }
  EXPECT_FALSE(watch.expired());
  // The local pointer went with its scope, so the list holds the last reference and clearing it
  // destroys the apple.
  list->Clear();
  EXPECT_TRUE(watch.expired());
}

TEST(Object, TypeTestsFailForNullAndOtherTypes) {
  // An empty reference gives a null result, so callers can test the cast alone.
  Ref<TObject> apple = std::make_shared<Apple>(1), none;
  EXPECT_NE(As<Apple>(apple), nullptr);
  EXPECT_EQ(As<Pear>(apple), nullptr);
  EXPECT_EQ(As<Apple>(none), nullptr);
}
