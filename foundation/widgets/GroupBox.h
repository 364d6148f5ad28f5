#pragma once
// A group box drawn as the dialogs' layouts expect it: the frame's top edge runs through the
// middle of the title, which interrupts it. Qt's styles draw the title above a frame that
// starts a whole text line lower, so the controls that a layout places one line below the
// box's top would sit on the frame's edge.
#include <QGroupBox>

class CGroupBox : public QGroupBox {
 public:
  explicit CGroupBox(const QString& title, QWidget* parent = nullptr);

  // The etched frame: the whole box from the middle of the title's line down.
  QRect FrameRect() const;
  // The cell of the title, which the frame's top edge leaves out.
  QRect TitleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
