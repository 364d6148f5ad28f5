#pragma once
// The static beside a colour edit of the settings dialogs: the colour inside a 1-pixel
// white frame one pixel inside its edge.
#include <QWidget>
#include <cstdint>

class CColourSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit CColourSwatch(QWidget* parent = nullptr);
  ~CColourSwatch() override;

  // Sets the colour (COLORREF 0x00BBGGRR) and repaints.
  void SetColour(uint32_t colour);
  uint32_t Colour() const { return m_colour; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  uint32_t m_colour = 0;
};
