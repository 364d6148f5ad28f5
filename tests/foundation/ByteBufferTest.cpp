#include "foundation/digest/ByteBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every byte from the length to the capacity is 0.
bool ZeroBehindContent(const CByteBuffer& b) {
  for (int i = b.GetLength(); i < b.GetCapacity(); ++i)
    if (b.GetData()[i] != 0) return false;
  return true;
}

// 0 when every growth that cannot get memory fails with 1 and leaves an empty buffer.
[[maybe_unused]] int GrowInsideALowAddressSpaceLimit() {
  CByteBuffer b;
  b.Reset(16, 1 << 30);
  b.AppendString("kept");
  struct rlimit limit = {512u << 20, 512u << 20};
  setrlimit(RLIMIT_AS, &limit);
  int appended = b.Append(std::string(20, 'y').data(), 20);  // needs 1 GiB more
  if (appended != 1 || b.GetLength() != 4 || strcmp(b.GetData(), "kept") != 0) return 1;
  if (b.Reset(1 << 30, 0) != 1 || b.GetCapacity() != 0 || b.GetLength() != 0) return 2;
  return 0;
}

}  // namespace

TEST(ByteBuffer, FirstAppendGrowsByTheStep) {
  CByteBuffer b;
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.AppendString("abc"), 0);
  EXPECT_EQ(b.GetCapacity(), 3 + 20480);
  EXPECT_STREQ(b.GetData(), "abc");
  EXPECT_EQ(b.AppendChar('d'), 0);
  EXPECT_EQ(b.Append("", 0), 0);
  EXPECT_STREQ(b.GetData(), "abcd");
  EXPECT_EQ(b.GetLength(), 4);
  EXPECT_TRUE(ZeroBehindContent(b));
}

TEST(ByteBuffer, GrowsWhenTheContentReachesTheCapacity) {
  CByteBuffer b;
  ASSERT_EQ(b.Reset(8, 100), 0);  // capacity 10
  ASSERT_EQ(b.GetCapacity(), 10);
  ASSERT_EQ(b.Append("12345678", 8), 0);
  EXPECT_EQ(b.GetCapacity(), 10);  // 8 < 10: no growth
  ASSERT_EQ(b.Append("9a", 2), 0);  // 8 + 2 reaches the capacity
  EXPECT_EQ(b.GetCapacity(), 10 + 100);
  EXPECT_STREQ(b.GetData(), "123456789a");
  EXPECT_TRUE(ZeroBehindContent(b));
}

TEST(ByteBuffer, ResetKeepsLargerStorageAndClearsIt) {
  CByteBuffer b;
  ASSERT_EQ(b.Reset(30720, 51200), 0);
  const char* storage = b.GetData();
  b.AppendString("digest#");
  ASSERT_EQ(b.Reset(10, 0), 0);  // smaller minimum, step 0 keeps the step
  EXPECT_EQ(b.GetData(), storage);
  EXPECT_EQ(b.GetCapacity(), 30722);
  EXPECT_EQ(b.GetLength(), 0);
  EXPECT_TRUE(ZeroBehindContent(b));
  b.Reset(40000, 0);  // larger minimum: new storage, step still 51200
  EXPECT_EQ(b.GetCapacity(), 40002);
  b.Append(std::string(40002, 'x').data(), 40002);
  EXPECT_EQ(b.GetCapacity(), 40002 + 51200);
  b.Free();
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetCapacity(), 0);
  EXPECT_EQ(b.GetLength(), 0);
}

TEST(ByteBuffer, GrowthBeyondTheSizeRangeFailsAndKeepsTheContent) {
  CByteBuffer b;
  ASSERT_EQ(b.Reset(0, INT_MAX), 0);
  ASSERT_EQ(b.AppendString("ab"), 1);  // 0 + 2 reaches capacity 2; 2 + step is out of range
  EXPECT_EQ(b.GetLength(), 0);
  EXPECT_EQ(b.GetCapacity(), 2);
  EXPECT_EQ(b.Append("x", -1), 1);
}

// A failed allocation must not report success. Runs in a child process whose address
// space is capped, so the allocation really fails.
TEST(ByteBufferDeathTest, FailedAllocationIsReported) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve address space of their own";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(_exit(GrowInsideALowAddressSpaceLimit()), ::testing::ExitedWithCode(0), "");
#endif
}
