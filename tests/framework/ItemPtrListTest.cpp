/*
 * Checks a list of untyped pointers that takes new elements at its front or end and does not own
 * what they point to.
 */
#include "framework/ItemPtrList.h"

#include <gtest/gtest.h>

TEST(ItemPtrList, InsertsAtFrontAndEndRefusesTheRest)
{
  int a = 1, b = 2, c = 3;
  CItemPtrList list;
  EXPECT_TRUE(list.InsertAt(&a, 0));  // empty: first
  EXPECT_TRUE(list.InsertAt(&b, 1));  // append
  EXPECT_TRUE(list.InsertAt(&c, 0));  // first
  struct Refused {
    void* element;
    int index;
  };
  // With three elements, 3 would still append, so 4 is the first index too high. The count below
  // shows that refused calls leave nothing behind.
  for (const Refused r : {Refused{nullptr, 0}, Refused{&a, -1}, Refused{&a, 4}})
    EXPECT_FALSE(list.InsertAt(r.element, r.index));
  ASSERT_EQ(3, list.GetCount());
  EXPECT_EQ(&c, list.GetAt(0));
  EXPECT_EQ(&a, list.GetAt(1));
  EXPECT_EQ(&b, list.GetAt(2));
  for (int i : {-1, 3, 100}) EXPECT_EQ(nullptr, list.GetAt(i));
}

TEST(ItemPtrList, DestroyingLeavesTheElementsAlone)
{
  auto* owned = new int(5);
  {
    CItemPtrList list;
    list.InsertAt(owned, 0);
  }
  EXPECT_EQ(5, *owned);  // still alive: ASan would report a use after free
  delete owned;
}
