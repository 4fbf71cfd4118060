/*
 * Checks the pointer and string arrays: order after inserts and removals, growth, copying and
 * tolerance of bad indices. Contents turns a CPtrArray into a vector, so one comparison covers
 * both size and order.
 */
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"

namespace {

// Just the addresses of these are stored and compared; the values play no part.
int a = 1, b = 2, c = 3, d = 4;

std::vector<void*> Contents(const CPtrArray& array) {
  std::vector<void*> out;
  for (int i = 0; i < array.GetSize(); ++i) out.push_back(array.GetAt(i));
  return out;
}

TEST(CPtrArrayTest, InsertsAndRemovesKeepingOrder) {
  CPtrArray array;
  EXPECT_EQ(0, array.Add(&a));
  EXPECT_EQ(1, array.Add(&c));
  array.InsertAt(1, &b);
  array.InsertAt(3, &d);
  EXPECT_EQ((std::vector<void*>{&a, &b, &c, &d}), Contents(array));
  EXPECT_EQ(3, array.GetUpperBound());
  array.RemoveAt(1, 2);
  EXPECT_EQ((std::vector<void*>{&a, &d}), Contents(array));
  array.InsertAt(0, nullptr, 2);
  EXPECT_EQ((std::vector<void*>{nullptr, nullptr, &a, &d}), Contents(array));
  // The count is cut to what is there: ten are asked for from index 3, and one is removed.
  array.RemoveAt(3, 10);
  EXPECT_EQ((std::vector<void*>{nullptr, nullptr, &a}), Contents(array));
  array.RemoveAll();
  EXPECT_EQ(0, array.GetCount());
}

TEST(CPtrArrayTest, InsertBeyondTheEndGrowsWithNulls) {
  CPtrArray array;
  array.InsertAt(2, &a);
  EXPECT_EQ((std::vector<void*>{nullptr, nullptr, &a}), Contents(array));
}

TEST(CPtrArrayTest, BadIndicesTouchNothing) {
  CPtrArray array;
  array.Add(&a);
  EXPECT_EQ(nullptr, array.GetAt(5));
  EXPECT_EQ(nullptr, array[-1]);
  // A write through a bad index is accepted but leaves no trace: the size stays 1 and index 7
  // still reads as null.
  array[7] = &b;
  array.SetAt(-2, &b);
  array.RemoveAt(-1);
  array.RemoveAt(1);
  array.InsertAt(-1, &b);
  EXPECT_EQ((std::vector<void*>{&a}), Contents(array));
  EXPECT_EQ(nullptr, array[7]);
}

TEST(CPtrArrayTest, SetSizeCopyAndAppend) {
  CPtrArray array;
  array.SetSize(3);
  EXPECT_EQ((std::vector<void*>{nullptr, nullptr, nullptr}), Contents(array));
  array.SetAt(1, &b);
  array.ElementAt(2) = &c;
  CPtrArray copy;
  copy.Copy(array);
  // Append returns the index of the first element it added, here the old size of 3.
  EXPECT_EQ(3, copy.Append(array));
  EXPECT_EQ((std::vector<void*>{nullptr, &b, &c, nullptr, &b, &c}), Contents(copy));
  array.SetSize(0);
  EXPECT_TRUE(array.IsEmpty());
}

TEST(CStringArrayTest, HoldsCopiesOfStrings) {
  CStringArray names;
  CString name("PLAY");
  names.Add(name);
  names.Add("STOP");
  // The array holds its own copy, so changing name leaves "PLAY" in place.
  name = "changed";
  names.InsertAt(1, CString("PAUSE"));
  ASSERT_EQ(3, names.GetSize());
  EXPECT_STREQ("PLAY", names[0]);
  EXPECT_STREQ("PAUSE", names.GetAt(1));
  EXPECT_STREQ("STOP", names.ElementAt(2));
  EXPECT_TRUE(names.GetAt(3).IsEmpty());
}

}  // namespace
