#pragma once
// A push button that looks like a hyperlink: its caption (the button's text) in blue,
// underlined "宋体" on a light grey face. The face is the same pressed, focused or disabled.
#include <QPushButton>

class CLinkButton : public QPushButton {
  Q_OBJECT
 public:
  static constexpr uint32_t kFaceColor = 0x00F0F0F0;
  static constexpr uint32_t kTextColor = 0x00FF0000;
  static constexpr int kFontHeight = 14;

  explicit CLinkButton(QWidget* parent = nullptr);
  explicit CLinkButton(const QString& caption, QWidget* parent = nullptr);
  ~CLinkButton() override;

  // Paints the face into the item rectangle.
  void DrawItem(QPainter& dc, const QRect& rect);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
