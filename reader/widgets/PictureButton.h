#pragma once
// The preview of the display settings dialog: an owner-drawn button that stretches one
// picture over its whole face, inside a grey 1-pixel frame.
#include "reader/common/BitmapFile.h"

#include <QPushButton>
#include <string>

class CPictureButton : public QPushButton {
  Q_OBJECT
 public:
  static constexpr uint32_t kFrameColor = 0x00808080;

  explicit CPictureButton(QWidget* parent = nullptr);
  ~CPictureButton() override;

  // Loads the picture at the (drive) path; an empty or unreadable path shows none. 0.
  int SetPicture(const std::string& path);
  void DrawItem(QPainter& dc, const QRect& rect);
  const CBitmapFile& Picture() const { return m_picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CBitmapFile m_picture;
};
