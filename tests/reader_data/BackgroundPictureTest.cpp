#include "reader/settings/BackgroundPictureList.h"
#include "reader/settings/BackgroundPicker.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BackgroundPictureTest : public ::testing::Test {
 protected:
  static constexpr const char* kProgram = "D:\\prog\\";
  // Where a picture named in the program's folder lies, relative to the TestEnv root.
  std::string Picture(const std::string& name) const { return "drive_d/prog/data/bkimg/" + name; }
  bool HasPicture(const std::string& name) const {
    return std::filesystem::exists(m_env.Root() + "/" + Picture(name));
  }
  TestEnv m_env;
};

TEST_F(BackgroundPictureTest, SlotsFollowTheListAndDropMissingFiles) {
  DisplaySettings s;
  s.SetPictureName(0, "a.bmp");
  s.SetPictureName(2, "c.bmp");
  s.SetPictureName(3, "d.bmp");
  CBackgroundPictureList list(kProgram);
  EXPECT_EQ(list.Folder(), "D:\\prog\\data\\bkimg\\");
  list.LoadFrom(s);  // every named slot, also behind an empty one
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"a.bmp", "c.bmp", "d.bmp"}));
  // LoadFrom selects the first name, and the preview path is the folder plus that name.
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(list.PreviewPath(), "D:\\prog\\data\\bkimg\\a.bmp");

  // a and d exist, c was deleted: slots a, empty, d, and only a takes part in the choice.
  m_env.WriteFile(Picture("a.bmp"), "BMa");
  m_env.WriteFile(Picture("d.bmp"), "BMd");
  s.SetPictureName(5, "stale.bmp");
  // StoreInto keeps each name in its list position and writes an empty slot for a missing file
  // instead of moving d up. It also clears slots past the list, such as 5. PictureCount then stops
  // at the empty slot 1.
  list.StoreInto(s);
  EXPECT_EQ(s.PictureName(0), "a.bmp");
  EXPECT_EQ(s.PictureName(1), "");
  EXPECT_EQ(s.PictureName(2), "d.bmp");
  EXPECT_EQ(s.PictureName(5), "");
  EXPECT_EQ(s.PictureCount(), 1);

  // With no names nothing is selected: -1 and an empty preview path.
  CBackgroundPictureList empty(kProgram);
  empty.LoadFrom(DisplaySettings());
  EXPECT_EQ(empty.Selected(), -1);
  EXPECT_EQ(empty.PreviewPath(), "");
}

TEST_F(BackgroundPictureTest, AddCopiesIntoThePictureFolderAndRefusesDuplicatesAndMore) {
  m_env.WriteFile("drive_e/pics/sea.bmp", "BMsea");
  m_env.WriteFile("drive_e/pics/Sea.BMP", "BMSEA");
  m_env.WriteFile(std::string("drive_e/pics/") + "\xE5\xB1\xB1.bmp", "BMshan");  // 山.bmp
  CBackgroundPictureList list(kProgram);
  ASSERT_FALSE(std::filesystem::exists(m_env.Drive('D') + "/prog"));

  EXPECT_EQ(list.Add("E:\\pics\\sea.bmp"), CBackgroundPictureList::kOk);  // folders made
  EXPECT_EQ(m_env.ReadFile(Picture("sea.bmp")), "BMsea");
  EXPECT_EQ(list.Add(GBK("E:\\pics\\山.bmp")), CBackgroundPictureList::kOk);
  EXPECT_TRUE(HasPicture("\xE5\xB1\xB1.bmp"));
  // Each successful Add selects the new entry, here index 1.
  EXPECT_EQ(list.Selected(), 1);
  EXPECT_EQ(list.PreviewPath(), GBK("D:\\prog\\data\\bkimg\\山.bmp"));

  // Sea.BMP differs from sea.bmp only in case, yet it is refused and not copied.
  EXPECT_EQ(list.Add("E:\\pics\\Sea.BMP"), CBackgroundPictureList::kSameName);
  EXPECT_FALSE(HasPicture("Sea.BMP"));
  EXPECT_EQ(list.Names().size(), 2u);

  // A copy that fails still lists the name; collecting the settings drops it.
  EXPECT_EQ(list.Add("E:\\pics\\gone.bmp"), CBackgroundPictureList::kOk);
  DisplaySettings s;
  list.StoreInto(s);
  EXPECT_EQ(s.PictureName(1), GBK("山.bmp"));
  EXPECT_EQ(s.PictureName(2), "");

  // The list already holds sea, 山 and gone; indexes 3 to 19 add 17 more, making 20. That is the
  // limit, so the next Add returns kFull without listing the name.
  for (int i = 3; i < 20; ++i) list.Add("E:\\pics\\p" + std::to_string(i) + ".bmp");
  EXPECT_TRUE(list.IsFull());
  EXPECT_EQ(list.Add("E:\\pics\\more.bmp"), CBackgroundPictureList::kFull);
  EXPECT_EQ(list.Names().size(), 20u);
  EXPECT_EQ(CBackgroundPictureList::MessageFor(CBackgroundPictureList::kFull), GBK("己超过最大的背景图片数了。"));
  EXPECT_EQ(CBackgroundPictureList::MessageFor(CBackgroundPictureList::kSameName),
            GBK("己存在同名图片文件，如需要重新加入图片，请先将原图片删除。"));
}

TEST_F(BackgroundPictureTest, RemoveKeepsTheFileAndEmptiesTheSlot) {
  m_env.WriteFile(Picture("a.bmp"), "BMa");
  m_env.WriteFile(Picture("b.bmp"), "BMb");
  DisplaySettings s;
  s.SetPictureName(0, "a.bmp");
  s.SetPictureName(1, "b.bmp");
  CBackgroundPictureList list(kProgram);
  list.LoadFrom(s);
  list.Select(1);
  // RemoveSelected moves the selection to the previous entry, 1 to 0, and to -1 once the list is
  // empty; the file itself stays in the folder.
  EXPECT_EQ(list.RemoveSelected(), CBackgroundPictureList::kOk);
  EXPECT_EQ(list.Selected(), 0);
  list.StoreInto(s);
  EXPECT_EQ(s.PictureName(0), "a.bmp");
  EXPECT_EQ(s.PictureName(1), "");
  EXPECT_TRUE(HasPicture("b.bmp"));

  // With no selection, removing reports kNoSelection and changes nothing.
  list.Select(-1);
  EXPECT_EQ(list.RemoveSelected(), CBackgroundPictureList::kNoSelection);
  EXPECT_EQ(CBackgroundPictureList::MessageFor(CBackgroundPictureList::kNoSelection), GBK("请先选中要删除的文件"));
  list.Select(0);
  EXPECT_EQ(list.RemoveSelected(), CBackgroundPictureList::kOk);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.PreviewPath(), "");
}

// Settings with pictures switched on, the given order mode, and the names a.bmp, b.bmp and so on
// in the first count slots.
DisplaySettings WithPictures(int order, int count) {
  DisplaySettings s;
  s.m_picture = 1;
  s.m_orderMode = order;
  for (int i = 0; i < count; ++i) s.SetPictureName(i, std::string(1, static_cast<char>('a' + i)) + ".bmp");
  return s;
}

TEST(BackgroundPicker, OrderModesChooseAmongTheCountedSlots) {
  std::string name = "kept";
  CBackgroundPicker picker;
  DisplaySettings off = WithPictures(DisplaySettings::kOrderFirst, 3);
  off.m_picture = 0;
  // With pictures off, or with an order mode the picker doesn't know (7), Pick returns 1 and
  // leaves name untouched; a real pick returns 0.
  EXPECT_EQ(picker.Pick(off, name), 1);
  EXPECT_EQ(name, "kept");
  DisplaySettings unknown = WithPictures(7, 3);
  EXPECT_EQ(picker.Pick(unknown, name), 1);
  EXPECT_EQ(name, "kept");

  EXPECT_EQ(picker.Pick(WithPictures(DisplaySettings::kOrderFirst, 3), name), 0);
  EXPECT_EQ(name, "a.bmp");

  // In turn: a new window shows the first, then the first again, the second, the third,
  // and the first once more.
  CBackgroundPicker turn;
  const DisplaySettings three = WithPictures(DisplaySettings::kOrderInTurn, 3);
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(turn.Pick(three, name), 0);
    seen.push_back(name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a.bmp", "a.bmp", "b.bmp", "c.bmp", "a.bmp"}));

  // Fewer pictures after an apply: the turn starts over instead of staying on the first.
  CBackgroundPicker shrink;
  // Four picks over five names give a, a, b and c, leaving the turn on a position that the
  // two-name list doesn't have.
  for (int i = 0; i < 4; ++i) shrink.Pick(WithPictures(DisplaySettings::kOrderInTurn, 5), name);
  const DisplaySettings two = WithPictures(DisplaySettings::kOrderInTurn, 2);
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    shrink.Pick(two, name);
    seen.push_back(name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a.bmp", "a.bmp", "b.bmp", "a.bmp"}));

  // No names: the empty first slot under every order, no failure.
  for (int order : {0, 1, 2}) {
    CBackgroundPicker none;
    name = "kept";
    EXPECT_EQ(none.Pick(WithPictures(order, 0), name), 0) << order;
    EXPECT_EQ(name, "") << order;
  }

  // Slot 4 lies behind the empty slot 3, so it is not counted and never picked.
  DisplaySettings random = WithPictures(DisplaySettings::kOrderRandom, 3);
  random.SetPictureName(4, "behind_gap.bmp");
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(picker.Pick(random, name), 0);
    EXPECT_TRUE(name == "a.bmp" || name == "b.bmp" || name == "c.bmp") << name;
  }

  EXPECT_EQ(CBackgroundPicker::PicturePath("a.bmp", "D:\\prog\\"), "D:\\prog\\data\\bkimg\\a.bmp");
}

}  // namespace
