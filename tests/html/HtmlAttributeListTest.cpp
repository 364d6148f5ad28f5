#include "foundation/html/HtmlAttributeList.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlAttributeList, QuotedBareAndSpacedValues) {
  CHtmlAttributeList list;
  list.Parse("<img SRC = \"pics/a b.gif\" alt=cover width='40'>");
  std::string value;
  EXPECT_EQ(list.GetValue("src", value), 0);
  EXPECT_EQ(value, "pics/a b.gif");
  EXPECT_EQ(list.GetValue("ALT", value), 0);
  EXPECT_EQ(value, "cover");
  EXPECT_EQ(list.GetValue("width", value), 0);
  EXPECT_EQ(value, "40");
  EXPECT_EQ(list.GetValue("height", value), 1);
  EXPECT_EQ(value, "");
  // The opening word is the first pair; at the '>' empty pairs fill the list.
  EXPECT_EQ(list.GetName(0), "<img");
  EXPECT_EQ(list.GetCount(), CHtmlAttributeList::kMaxPairs);
}

TEST(HtmlAttributeList, UnclosedQuoteAndBareValueAtTheEnd) {
  CHtmlAttributeList list;
  std::string value;
  list.Parse("<img src=\"never closed>");
  EXPECT_EQ(list.GetValue("src", value), 0);
  EXPECT_EQ(value, "never closed>");

  list.Parse("<img alt=x src=y");  // no '>': the bare value at the end is no value
  EXPECT_EQ(list.GetValue("alt", value), 0);
  EXPECT_EQ(value, "x");
  EXPECT_EQ(list.GetValue("src", value), 0);
  EXPECT_EQ(value, "");

  list.Parse("<img src");  // a name that runs to the end ends the parse
  EXPECT_EQ(list.GetValue("src", value), 1);
}

TEST(HtmlAttributeList, HoldsAtMostTwentyPairs) {
  CHtmlAttributeList list;
  std::string tag = "<t";
  for (int i = 0; i < 25; ++i) tag += " a" + std::to_string(i) + "=" + std::to_string(i);
  list.Parse(tag + ">");
  std::string value;
  EXPECT_EQ(list.GetValue("a18", value), 0);
  EXPECT_EQ(value, "18");
  EXPECT_EQ(list.GetValue("a19", value), 1);  // pair 21 counting the opening word
  EXPECT_EQ(list.Add("x", "y"), 1);
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Add("x", "y"), 0);
}

}  // namespace
