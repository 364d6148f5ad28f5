/*
 * Checks CExternalDispatch: GetIDsOfNames gives id 12345 to any name that begins with the first
 * two characters of the configured name, compared case-sensitively, and -1 to anything else,
 * including "" and "k". Invoke returns the answer only for that id with its flag true. The name
 * and the answer come either from the constructor or from the settings.
 */
#include "shell/browser/ExternalDispatch.h"

#include "foundation/config/AppSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ExternalDispatchTest, NamesBeginningWithTheFirstTwoCharactersAnswer) {
  const CExternalDispatch external("kadron", "folivo");
  struct Case {
    const char* name;
    int id;
  };
  for (const Case& c : {Case{"kadron", 12345}, Case{"kaXYZ", 12345}, Case{"ka", 12345},
                        Case{"Kadron", -1}, Case{"kA", -1}, Case{"k", -1}, Case{"", -1},
                        Case{"AddFavorite", -1}})
    EXPECT_EQ(external.GetIDsOfNames(c.name), c.id) << c.name;
  EXPECT_EQ(external.Invoke(12345, true), std::optional<std::string>("folivo"));
  EXPECT_EQ(external.Invoke(12345, false), std::nullopt);
  EXPECT_EQ(external.Invoke(7, true), std::nullopt);
}

TEST(ExternalDispatchTest, NameAndAnswerAreSettings) {
  AppSettings::SetOverride("[EXTERNAL_NAME]", "zorbit");
  AppSettings::SetOverride("[EXTERNAL_ANSWER]", "plumba");
  const CExternalDispatch external;
  EXPECT_EQ(external.GetIDsOfNames("zoo"), 12345);
  EXPECT_EQ(external.GetIDsOfNames("kadron"), -1);
  EXPECT_EQ(external.Invoke(12345, true), std::optional<std::string>("plumba"));
  AppSettings::ClearOverrides();
}

}  // namespace
