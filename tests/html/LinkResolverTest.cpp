/*
 * These tests check two calls of CLinkResolver. Resolve makes a link absolute against a page URL,
 * returning 0 on success or 1 with the output left untouched. SplitUrl cuts a URL into a host
 * piece and path segments, with the count passed in as the array's capacity and returned as the
 * number of pieces.
 */
#include "foundation/html/LinkResolver.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkResolver, ResolvesAgainstThePage) {
  struct Case {
    const char* page;
    const char* link;
    const char* expected;
  } cases[] = {
      {"http://host/a/b.html?x=1", "../c/d.gif", "http://host/c/d.gif"},
      {"http://host/a/dir", "x.gif", "http://host/a/dir/x.gif"},
      {"http://host", "/p/q.png", "http://host/p/q.png"},
      {"http://host/a/b.html", "/p/./q.png", "http://host/p/q.png"},
      {"http://host/a/b.html", "../../../x.gif", "http://host/x.gif"},  // never above the host
      {"http://host/", "x.html#top", "http://host/x.html"},
      {"http://host/a/", "img//y.gif", "http://host/a/img/y.gif"},
      {"http://host/a/b.htm", "www.other.com/z.gif", "http://www.other.com/z.gif"},
      {"http://host/a/b.htm", "HTTP://Other/Z.gif", "HTTP://Other/Z.gif"},
      {"HTTP://host/a/b.htm", "c.gif", "HTTP://host/a/c.gif"},
      // Already absolute or scheme-relative links name their own host.
      {"http://host/a/b.htm", "https://cdn.example/z.png", "https://cdn.example/z.png"},
      {"http://host/a/b.htm", "//cdn.example/z.png", "http://cdn.example/z.png"},
  };
  CLinkResolver resolver;
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(resolver.Resolve(c.link, c.page, out), 0) << c.page << " + " << c.link;
    EXPECT_EQ(out, c.expected) << c.page << " + " << c.link;
  }
}

// Only http pages are resolved against; https, ftp and an empty link all give 1.
TEST(LinkResolver, RefusesNonHttpPagesAndEmptyLinks) {
  CLinkResolver resolver;
  std::string out = "unchanged";
  EXPECT_EQ(resolver.Resolve("a.gif", "https://host/a/", out), 1);
  EXPECT_EQ(resolver.Resolve("a.gif", "ftp://host/a/", out), 1);
  EXPECT_EQ(resolver.Resolve("", "http://host/a/", out), 1);
  EXPECT_EQ(out, "unchanged");
}

TEST(LinkResolver, SplitKeepsTheLastPieceAsItIs) {
  CLinkResolver resolver;
  std::string segs[4];
  int count = 4;
  resolver.SplitUrl("http://h/a/../b/./..", segs, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(segs[0], "http://h");
  EXPECT_EQ(segs[1], "b");
  EXPECT_EQ(segs[2], "..");

  count = 3;  // the array bounds the split
  resolver.SplitUrl("http://h/1/2/3/4", segs, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(segs[2], "2");

  count = 4;
  resolver.SplitUrl("http://host", segs, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(segs[0], "http://host");
}

}  // namespace
