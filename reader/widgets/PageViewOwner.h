#pragma once
// What the page view needs of the window that holds it (the reader window).
#include <QString>
#include <string>

class QPainter;
class QRect;

class CPageViewOwner {
 public:
  virtual ~CPageViewOwner() = default;
  // Draws the background picture, if one is chosen, over the rectangle; called on every
  // paint after the background colour and before the text.
  virtual void DrawBackground(QPainter& dc, const QRect& rect) = 0;
  // After every click that hit a grid cell, with the token selected there (possibly empty).
  virtual int OnWordClicked(const std::string& token) = 0;
  // The page edit gets the current page number counted from 1 ("%d").
  virtual void SetPageEditText(const QString& text) = 0;
};
