/*
 * Tests CPictureNameMap, which gives each picture URL a local file name. A new URL answers 0 and
 * gets a fresh name. A URL already seen answers 1 and gets its earlier name back. The extension
 * comes from the URL, with .jpg when none is recognised. Entries grow the capacity in steps of
 * kGrowth, and Clear empties both the entries and the capacity.
 */
#include "foundation/html/PictureNameMap.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(PictureNameMap, SameUrlSameNameOneEntry) {
  CPictureNameMap map;
  std::string first, again;
  EXPECT_EQ(map.GetLocalName("http://h/a.gif", first), 0);
  EXPECT_EQ(map.GetLocalName("http://h/a.gif", again), 1);
  EXPECT_EQ(first, again);
  EXPECT_EQ(map.GetCount(), 1);
  // The name is three numbers and a fourth part joined by underscores, then the extension; the
  // fourth part is 0 for this first entry.
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d+_\d+_\d+_0\.gif)"))) << first;
  EXPECT_EQ(map.GetEntry(0).m_strSource, "http://h/a.gif");
}

TEST(PictureNameMap, ExtensionsAndUniqueNames) {
  struct Case {
    const char* url;
    const char* ext;
  } cases[] = {
      {"http://h/a.JPG", ".jpg"},   {"http://h/a.png", ".png"}, {"http://h/a.jpeg", ".jpeg"},
      {"http://h/a.bmp", ".bmp"},   {"http://h/pic?id=3", ".jpg"}, {"", ".jpg"},
  };
  CPictureNameMap map;
  std::set<std::string> names;
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(map.GetLocalName(c.url, name), 0);
    // Upper-case extensions come back lower-cased, and a URL with a query or an empty URL falls
    // back to .jpg.
    EXPECT_EQ(name.substr(name.rfind('.')), c.ext) << c.url;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), std::size(cases));  // all made within the same second
}

TEST(PictureNameMap, GrowsInStepsAndClears) {
  CPictureNameMap map;
  std::string name;
  for (int i = 0; i <= CPictureNameMap::kGrowth; ++i) map.GetLocalName("u" + std::to_string(i), name);
  EXPECT_EQ(map.GetCount(), CPictureNameMap::kGrowth + 1);
  // One entry past the first step takes a whole second step, so the capacity is twice kGrowth, not
  // kGrowth + 1.
  EXPECT_EQ(map.GetCapacity(), 2 * CPictureNameMap::kGrowth);
  EXPECT_EQ(map.GetLocalName("u7", name), 1);
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.GetCapacity(), 0);
  // After Clear the same URL counts as new again and answers 0.
  EXPECT_EQ(map.GetLocalName("u7", name), 0);
}

}  // namespace
