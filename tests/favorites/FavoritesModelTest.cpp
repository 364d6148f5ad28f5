// Entry lines, the recommendation list of data\main.htm and the round trip of
// data\userkey.ini, without widgets.
#include "shell/favorites/FavoritesModel.h"

#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An entry is the text before the first '*' and the text between the first and second '*'. A line
// with fewer than two stars is refused, text after the second star is ignored, and either field
// may be empty.
TEST(FavoritesModel, EntryLineNeedsTwoStarsAndIgnoresTheRest) {
  struct Case {
    const char* line;
    bool used;
    const char* description;
    const char* url;
  };
  const Case cases[] = {
      {"news*http://a/*", true, "news", "http://a/"},
      {"news*http://a/*extra text", true, "news", "http://a/"},
      {"a*b*c*d*", true, "a", "b"},
      {"*http://a/*", true, "", "http://a/"},
      {"news**", true, "news", ""},
      {"news*http://a/", false, "", ""},
      {"no star at all", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string description, url;
    EXPECT_EQ(CFavoritesModel::ParseEntryLine(c.line, description, url), c.used) << c.line;
    // The outputs of a refused line are not checked.
    if (!c.used) continue;
    EXPECT_EQ(description, c.description) << c.line;
    EXPECT_EQ(url, c.url) << c.line;
  }
}

TEST(FavoritesModel, UserFileRoundTripKeepsOrderAndRewritesCanonically) {
  WorkFolder work;
  // Blank lines and padding vanish, a line with one '*' is skipped, trailing text is dropped.
  work.WriteGbk("data/userkey.ini",
                "\r\n  小说站*http://127.0.0.11/*\r\n\r\nbroken*http://x/\nsecond*http://127.0.0.12/b*tail\n");
  CFavoritesModel model;
  // Two entries: the padded line is trimmed, and the blank lines and the one-star "broken" line
  // are skipped. Lines ending in a bare "\n" are read like "\r\n". The path is given with a
  // backslash, although the file was written with '/'.
  EXPECT_EQ(model.LoadUserFavorites("data\\userkey.ini"), 2);
  ASSERT_EQ(model.Count(), 2);
  EXPECT_EQ(U(model.At(0).description), "小说站");
  EXPECT_EQ(model.At(1).url, "http://127.0.0.12/b");
  EXPECT_EQ(model.At(0).kind, CFavoritesModel::Kind::User);

  // Saving writes each user entry as description*url*\r\n in GBK, without the padding and the
  // trailing text.
  ASSERT_TRUE(model.SaveUserFavorites("data\\userkey.ini"));
  EXPECT_EQ(work.Read("data/userkey.ini"),
            G("小说站*http://127.0.0.11/*\r\nsecond*http://127.0.0.12/b*\r\n"));

  CFavoritesModel again;
  EXPECT_EQ(again.LoadUserFavorites("data\\userkey.ini"), 2);
  // A second load of the saved file produces identical text, so the canonical form is stable.
  EXPECT_EQ(again.UserFileText(), model.UserFileText());
}

TEST(FavoritesModel, MissingUserFileAddsNothing) {
  WorkFolder work;
  CFavoritesModel model;
  EXPECT_EQ(model.LoadUserFavorites("data\\userkey.ini"), 0);
  EXPECT_EQ(model.Count(), 0);
}

TEST(FavoritesModel, RecommendationsAreReadOnlyAndOnlyUserRowsAreSaved) {
  WorkFolder work;
  // Only lines between [TJ_BEGIN] and [TJ_END] count. The "//" line is skipped despite its two
  // stars, and so is the one-star line.
  work.WriteGbk("data/main.htm",
                "[OTHER]\r\nx\r\n[TJ_BEGIN]\r\n推荐一*http://127.0.0.11/*\r\none star*http://bad/\r\n"
                "//comment*http://c/*\r\n推荐二*http://127.0.0.12/*\r\n[TJ_END]\r\nafter*http://z/*\r\n");
  CFavoritesModel model;
  EXPECT_EQ(model.LoadRecommended("data\\main.htm"), 2);
  ASSERT_EQ(model.Count(), 2);
  // The skipped line does not leave a gap: the next usable line is the next row.
  EXPECT_EQ(U(model.At(1).description), "推荐二");
  EXPECT_EQ(model.At(0).kind, CFavoritesModel::Kind::Recommended);

  // CheckUserRow gives NotUser for a recommendation and NoRow below 0 or at Count(). Edit and
  // Delete refuse such rows by returning false.
  EXPECT_EQ(model.CheckUserRow(0), CFavoritesModel::RowCheck::NotUser);
  EXPECT_EQ(model.CheckUserRow(-1), CFavoritesModel::RowCheck::NoRow);
  EXPECT_EQ(model.CheckUserRow(2), CFavoritesModel::RowCheck::NoRow);
  EXPECT_FALSE(model.Edit(0, "x", "y"));
  EXPECT_FALSE(model.Delete(1));

  // Add appends after the recommendations and returns the new row's index, 2 here.
  const int added = model.Add("mine", "http://m/");
  EXPECT_EQ(added, 2);
  EXPECT_EQ(model.CheckUserRow(added), CFavoritesModel::RowCheck::Ok);
  // UserFileText holds only user rows; the recommendations never reach the file.
  EXPECT_EQ(model.UserFileText(), "mine*http://m/*\r\n");
}

TEST(FavoritesModel, RecommendationListReadsAtMostAHundredLines) {
  WorkFolder work;
  std::string text = "[TJ_BEGIN]\r\n";
  for (int i = 0; i < 120; ++i) text += "r" + std::to_string(i) + "*http://127.0.0.11/" + std::to_string(i) + "*\r\n";
  text += "[TJ_END]\r\n";
  work.WriteBytes("data/main.htm", text);
  CFavoritesModel model;
  // Of 120 usable lines only the first 100 are read, in order, so row 99 is r99.
  EXPECT_EQ(model.LoadRecommended("data\\main.htm"), 100);
  EXPECT_EQ(model.At(99).description, "r99");
}

}  // namespace
