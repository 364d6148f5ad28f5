#pragma once
// The reader window's choice of its background picture, made when the window is made,
// after every apply of the display settings and with the page-turn commands. Only the
// named slots before the first empty one take part.
#include "reader/settings/DisplaySettings.h"

#include <string>

class CBackgroundPicker {
 public:
  virtual ~CBackgroundPicker() = default;

  // 0 with the chosen name ("" when no picture is named: nothing to show); 1 when nothing
  // is chosen (the picture flag is not 1, or an order mode the reader does not know): the
  // picture chosen before stays.
  //   first only: slot 0;
  //   in turn: the turn counter (-1 in a new window) picks its slot when it is 0 to n - 1,
  //            else slot 0; then it counts on, back to 0 at n;
  //   random: a slot picked by a generator seeded with the current time.
  int Pick(const DisplaySettings& settings, std::string& name);

  // programFolder + "data\bkimg\" + name: what the reader loads (programFolder: the
  // running program's folder when empty).
  static std::string PicturePath(const std::string& name, const std::string& programFolder = "");

  int Turn() const { return m_turn; }

 private:
  int m_turn = -1;
};
