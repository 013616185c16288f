/*
 * Tests the ownership rules of components and the notification and reference rules of collections,
 * using the test classes from LayoutTestClasses. Component tests build a root that owns two
 * things, then destroy, rename, free or re-mode parts of it and read the effects back from
 * TestLog, the root's published fields and peer pointers. Collection tests add, extract, move and
 * delete items. They check the order in which the added-hook and listeners run, where a listener's
 * exception goes, and that references to a deleted item read as none.
 */
#include "LayoutTestClasses.h"

#include "platform/LayoutReader.h"
#include "tests/ErrorHookCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TRoot = std::unique_ptr<TTestRoot, TComponentDeleter>;

// The names match TTestRoot's published fields Thing1 and Thing2, which is what makes those fields
// point at the two components.
TRoot RootWithTwoThings() {
  TRoot root(new TTestRoot);
  root->SetName("Root");
  (new TTestThing(root.get()))->SetName("Thing1");
  (new TTestThing(root.get()))->SetName("Thing2");
  return root;
}

TEST(Component, EverythingHearsDestroyingBeforeAnythingIsDeletedNewestFirst) {
  TRoot root = RootWithTwoThings();
  TestLog().clear();
  // The deleter gives every component its Destroying call before any destructor runs. Owned
  // components come newest first, so Thing2, made after Thing1, is heard before it.
  root.reset();
  // The class name comes from a virtual call: it must still be the derived class.
  EXPECT_EQ(TestLog(), (std::vector<std::string>{"Destroying Root TTestRoot", "Destroying Thing2 TTestThing",
                                                 "Destroying Thing1 TTestThing", "~Thing2", "~Thing1", "~Root"}));
}

TEST(Component, DeletedWithoutFreeOwnedComponentsStillHearTheFirstPhase) {
  auto* root = new TTestRoot;
  (new TTestThing(root))->SetName("A");
  TestLog().clear();
  // The root was never named, so its destructor logs a bare "~". Plain delete runs that destructor
  // before A hears anything.
  delete root;
  // The root's own destructor has run by then (that is why Free exists), but A is still whole.
  EXPECT_EQ(TestLog(), (std::vector<std::string>{"~", "Destroying A TTestThing", "~A"}));
}

TEST(Component, RootFieldsFollowTheirComponents) {
  TRoot root = RootWithTwoThings();
  ASSERT_NE(root->Thing1, nullptr);
  EXPECT_EQ(root->Thing1->Name(), "Thing1");
  // No component is named Thing2 any more, so the field is cleared.
  root->Thing2->SetName("Other");
  EXPECT_EQ(root->Thing2, nullptr);
  // Free both clears the field and removes Thing1 from its owner, leaving one of the two
  // components.
  TComponent::Free(root->Thing1);
  EXPECT_EQ(root->Thing1, nullptr);
  EXPECT_EQ(root->ComponentCount(), 1);
}

TEST(Component, ReferencesAreDroppedWhenTheirTargetGoesWhoeverOwnsIt) {
  TRoot first = RootWithTwoThings();
  TRoot second = RootWithTwoThings();
  // SetPeer registers a free notification, so the peer's destruction clears the pointer even
  // across owners.
  first->Thing1->SetPeer(second->Thing1);
  first->Thing2->SetPeer(first->Thing1);
  second.reset();
  EXPECT_EQ(first->Thing1->Peer(), nullptr);
  TComponent::Free(first->Thing1);
  EXPECT_EQ(first->Thing2->Peer(), nullptr);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwnerWhateverTheCase) {
  TRoot root = RootWithTwoThings();
  // Uniqueness ignores case, so "THING1" clashes with Thing1. "2things" and "a.b" are not
  // identifiers.
  EXPECT_THROW(root->Thing2->SetName("THING1"), EComponentError);
  EXPECT_THROW(root->Thing2->SetName("2things"), EComponentError);
  EXPECT_THROW(root->Thing2->SetName("a.b"), EComponentError);
  EXPECT_EQ(root->Thing2->Name(), "Thing2");
  // Lookup also ignores case.
  EXPECT_EQ(root->FindComponent("thing2"), root->Thing2);
  EXPECT_EQ(root->FindComponent("nothing"), nullptr);
}

TEST(Component, DesignModeReachesEverythingOwned) {
  TRoot root = RootWithTwoThings();
  root->SetDesigning(true);
  EXPECT_TRUE(root->Thing2->IsDesigning());
  // A component created after design mode was set still takes it from its owner.
  auto* late = new TTestThing(root.get());
  EXPECT_TRUE(late->IsDesigning());
  root->SetDesigning(false);
  EXPECT_FALSE(late->IsDesigning());
}

TEST(Collection, AddedHookFirstThenListenersAndAThrowingListenersErrorGoesToTheHook) {
  const TErrorHookCapture hook;
  TTestItems items(nullptr);
  std::vector<std::string> heard;
  items.AddListener([&](TLkExtCollection&, TCollectionItem&, TCollectionNotification) {
    heard.push_back("first");
    throw std::runtime_error("listener failure");
  });
  const int second =
      items.AddListener([&](TLkExtCollection& collection, TCollectionItem& item, TCollectionNotification action) {
        const char* what = action == TCollectionNotification::cnAdded        ? "added"
                           : action == TCollectionNotification::cnExtracting ? "extracting"
                                                                             : "deleting";
        // "hook N" reads the added-hook's count at the time the listener runs. On the first add it
        // is already 1, which shows the hook runs before the listeners.
        heard.push_back(std::string("second ") + what + " " + std::to_string(item.Index()) + " of " +
                        std::to_string(collection.Count()) + " hook " + std::to_string(items.Added.size()));
      });
  items.Add();
  items.Add();
  // Extract hands the item back with ownership, and listeners hear it while it is still at index 0
  // of 2.
  std::unique_ptr<TCollectionItem> extracted = items.Extract(items.Items(0));
  items.Delete(0);
  items.RemoveListener(second);
  items.Add();
  // The first listener throws every time, yet the second still runs after it. After RemoveListener
  // only "first" is heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second added 0 of 1 hook 1", "first",
                                             "second added 1 of 2 hook 2", "first", "second extracting 0 of 2 hook 2",
                                             "first", "second deleting 0 of 1 hook 2", "first"}));
  EXPECT_EQ(extracted->Index(), -1);
  EXPECT_EQ(items.Count(), 1);
  // Five notifications (three adds, one extract, one delete), each with one error from the
  // throwing listener.
  EXPECT_EQ(hook.Errors(), std::vector<std::string>(5, "a collection listener: listener failure"));
}

TEST(Collection, AnItemMovedToAnIndexShiftsTheItemsBetween) {
  struct TCase {
    int From, To;
    const char* Order;
  };
  for (const TCase& c :
       {TCase{1, 3, "acdb"}, TCase{3, 0, "dabc"}, TCase{2, 2, "abcd"}, TCase{0, 4, "abcd"}, TCase{0, -1, "abcd"}}) {
    TTestItems items(nullptr);
    std::vector<TCollectionItem*> made;
    for (int i = 0; i < 4; ++i) made.push_back(&items.Add());
    if (c.To < 0 || c.To >= items.Count()) EXPECT_THROW(items.Items(c.From).SetIndex(c.To), EListError);
    else items.Items(c.From).SetIndex(c.To);
    std::string order;
    for (int i = 0; i < items.Count(); ++i)
      order += char('a' + (std::find(made.begin(), made.end(), &items.Items(i)) - made.begin()));
    EXPECT_EQ(order, c.Order) << c.From << " to " << c.To;
  }
}

TEST(Collection, AnItemClearsTheOutsideReferenceToItWhenDestroyed) {
  TTestItems items(nullptr);
  TTestItem* current = static_cast<TTestItem*>(&items.Add());
  current->SetReference(current);
  items.Add();
  items.Delete(0);
  // Deleting the item wrote null into the variable `current` itself.
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(items.Count(), 1);
  // Only one item is left, so index 1 is out of range.
  EXPECT_THROW(items.Items(1), EListError);
}

TEST(Collection, ReferencesToAnItemReadAsNoneOnceItIsDeleted) {
  TTestItems items(nullptr);
  auto* first = static_cast<TTestItem*>(&items.Add());
  auto* second = static_cast<TTestItem*>(&items.Add());
  TLkItemRef<TTestItem> hovered = first;
  TLkItemRef<TTestItem> dragged = hovered;
  {
    // A reference that goes first leaves the item nothing to clear later.
    TLkItemRef<TTestItem> brief = first;
  }
  EXPECT_EQ(dragged.Get(), first);
  // Once reassigned, dragged no longer follows first, so deleting first leaves it on second.
  dragged = second;
  items.Delete(0);
  EXPECT_FALSE(hovered);
  EXPECT_EQ(hovered.Get(), nullptr);
  EXPECT_EQ(dragged.Get(), second);
  // Clear deletes second, which empties dragged too.
  items.Clear();
  EXPECT_FALSE(dragged);
}

}  // namespace
