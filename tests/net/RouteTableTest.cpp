/*
 * Tests the local service's route table and its request helpers. Find prefers the longest matching
 * path prefix, then an exact address over "*", then an exact method over "*", and returns null
 * when no route matches. Each handler here returns a response tagged with its own name, so calling
 * the route that was found shows which one won. Request decodes query and form values, and looks
 * up headers ignoring case.
 */
#include "tools/localservice/RouteTable.h"

#include <gtest/gtest.h>

namespace {

using localservice::Request;
using localservice::Response;
using localservice::RouteTable;

Response Tagged(const char* tag) {
  Response r;
  r.body = tag;
  return r;
}

TEST(RouteTableTest, PicksLongestPrefixThenAddressThenMethod) {
  RouteTable table;
  table.Add("*", "*", "/", [](const Request&) { return Tagged("any"); });
  table.Add("*", "*", "/book/", [](const Request&) { return Tagged("book"); });
  table.Add("*", "POST", "/book/", [](const Request&) { return Tagged("book-post"); });
  table.Add("127.0.0.11", "*", "/", [](const Request&) { return Tagged("site-a"); });
  table.Add("127.0.0.11", "*", "/book/", [](const Request&) { return Tagged("site-a-books"); });
  table.Add("127.0.0.11", "GET", "/book/1", [](const Request&) { return Tagged("site-a-book"); });
  struct Case {
    const char* address;
    const char* method;
    const char* path;
    const char* tag;
  } cases[] = {
      {"127.0.0.1", "GET", "/x", "any"},
      {"127.0.0.1", "GET", "/book/2", "book"},
      {"127.0.0.1", "POST", "/book/2", "book-post"},
      {"127.0.0.11", "GET", "/x", "site-a"},
      {"127.0.0.11", "GET", "/book/2", "site-a-books"},  // the site's own beats "*"
      {"127.0.0.11", "GET", "/book/1/", "site-a-book"},
      {"127.0.0.11", "POST", "/book/1/", "site-a-books"},
      {"127.0.0.12", "POST", "/book/1/", "book-post"},
  };
  for (const auto& c : cases) {
    const auto* route = table.Find(c.address, c.method, c.path);
    ASSERT_NE(route, nullptr) << c.path;
    EXPECT_EQ(route->handler(Request{}).body, c.tag) << c.address << " " << c.method << " " << c.path;
  }
  RouteTable empty;
  EXPECT_EQ(empty.Find("127.0.0.1", "GET", "/"), nullptr);
}

TEST(RouteTableTest, RequestParameters) {
  Request r;
  // '+' decodes to a space and each %XX to one byte. A key with an empty value and a missing key
  // both give "".
  r.query = "a=1&name=%D6%D0+x&empty=&flag";
  r.body = "k=v%26w";
  r.headers = {{"Content-Type", "text/html"}};
  EXPECT_EQ(r.QueryParam("a"), "1");
  EXPECT_EQ(r.QueryParam("name"), "\xD6\xD0 x");
  EXPECT_EQ(r.QueryParam("empty"), "");
  EXPECT_EQ(r.QueryParam("missing"), "");
  EXPECT_EQ(r.FormParam("k"), "v&w");
  EXPECT_EQ(r.Header("content-type"), "text/html");
  EXPECT_TRUE(r.HasHeader("CONTENT-TYPE"));
  EXPECT_FALSE(r.HasHeader("Host"));
}

}  // namespace
