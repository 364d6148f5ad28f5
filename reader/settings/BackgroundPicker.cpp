/*
 * Chooses the background picture name from the display settings by their order mode, and builds
 * the path a chosen name is loaded from. The turn counter is the only state kept between picks.
 */
#include "reader/settings/BackgroundPicker.h"

#include "foundation/text/TextUtils.h"

#include <ctime>
#include <random>

int CBackgroundPicker::Pick(const DisplaySettings& settings, std::string& name) {
  if (settings.m_picture != 1) return 1;
  const int n = settings.PictureCount();
  int slot = 0;
  switch (settings.m_orderMode) {
    case DisplaySettings::kOrderFirst:
      break;
    case DisplaySettings::kOrderInTurn:
      // In a new window the counter starts at -1, so the first two picks both give slot 0. With n
      // = 3 the picks run 0, 0, 1, 2, 0. With no names, n = 0 and slot 0 gives "".
      slot = m_turn >= 0 && m_turn < n ? m_turn : 0;
      ++m_turn;
      if (m_turn >= n) m_turn = 0;
      break;
    case DisplaySettings::kOrderRandom:
      if (n > 0) {
        // A generator of its own, so the choice leaves the program's other random numbers alone.
        std::minstd_rand random(static_cast<unsigned>(time(nullptr)));
        slot = static_cast<int>(random() % static_cast<unsigned>(n));
      }
      break;
    default:
      return 1;
  }
  name = settings.PictureName(slot);
  return 0;
}

std::string CBackgroundPicker::PicturePath(const std::string& name, const std::string& programFolder) {
  return (programFolder.empty() ? GetAppFolder() : programFolder) + "data\\bkimg\\" + name;
}
