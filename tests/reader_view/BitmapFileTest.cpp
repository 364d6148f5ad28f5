// Loading background pictures from BMP files.
#include "reader/common/BitmapFile.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <sys/stat.h>

namespace {

std::string ImageBytes(int w, int h, const char* format, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes.toStdString();
}

TEST(BitmapFileTest, LoadsAndReplacesPictures) {
  TestEnv env;
  env.WriteFile("drive_c/bk/a.bmp", ImageBytes(7, 5, "BMP", qRgb(10, 20, 30)));
  env.WriteFile("drive_c/bk/b.bmp", ImageBytes(3, 9, "BMP", qRgb(200, 0, 0)));
  CBitmapFile file;
  int w = -1, h = -1;
  EXPECT_EQ(file.GetSize(w, h), 1);  // nothing loaded yet

  EXPECT_EQ(file.Load("C:\\bk\\a.bmp"), 0);
  ASSERT_EQ(file.GetSize(w, h), 0);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(file.Bitmap()->pixel(3, 2), qRgb(10, 20, 30));
  EXPECT_EQ(file.Path(), "C:\\bk\\a.bmp");

  file.Load("C:\\bk\\b.bmp");
  ASSERT_EQ(file.GetSize(w, h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 9);
  file.Load("C:\\bk\\b.bmp");  // the same file again: still one picture
  EXPECT_EQ(file.GetSize(w, h), 0);

  EXPECT_EQ(file.Free(), 0);
  EXPECT_EQ(file.Bitmap(), nullptr);
  EXPECT_EQ(file.GetSize(w, h), 1);
}

TEST(BitmapFileTest, WhatIsNoPicture) {
  TestEnv env;
  env.WriteFile("drive_c/bk/a.bmp", ImageBytes(4, 4, "BMP", qRgb(1, 2, 3)));
  env.WriteFile("drive_c/bk/photo.bmp", ImageBytes(4, 4, "PNG", qRgb(1, 2, 3)));  // misnamed
  env.WriteFile("drive_c/bk/short.bmp", ImageBytes(4, 4, "BMP", qRgb(1, 2, 3)).substr(0, 20));
  // A pipe named like a picture is refused at once, never waited on for a writer.
  ASSERT_EQ(mkfifo((env.Drive('C') + "/bk/pipe.bmp").c_str(), 0600), 0);
  for (const char* path :
       {"C:\\bk\\missing.bmp", "C:\\bk\\photo.bmp", "C:\\bk\\short.bmp", "", "C:\\bk", "C:\\bk\\pipe.bmp"}) {
    CBitmapFile file;
    file.Load("C:\\bk\\a.bmp");
    EXPECT_EQ(file.Load(path), 0) << path;  // a failed load drops the previous picture too
    int w, h;
    EXPECT_EQ(file.GetSize(w, h), 1) << path;
    EXPECT_EQ(file.Bitmap(), nullptr) << path;
    EXPECT_EQ(file.Path(), path);
  }
}

}  // namespace
