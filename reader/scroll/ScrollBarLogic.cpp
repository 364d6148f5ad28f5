#include "reader/scroll/ScrollBarLogic.h"

#include "platform/GbkText.h"

#include <cctype>
#include <climits>
#include <cstdio>

std::string CScrollBarLogic::PlayScript() { return "Folivo_Play();"; }

std::string CScrollBarLogic::StopScript() { return "Folivo_Stop();"; }

std::string CScrollBarLogic::SetOptionScript(int pauseMs, int stepPx) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Folivo_SetOption(%d,%d)", pauseMs, stepPx);
  return buf;
}

void CScrollBarLogic::NormaliseOptions(int& pauseMs, int& stepPx) {
  if (pauseMs < 1) pauseMs = 100;
  if (stepPx < 1) stepPx = 2;
}

int CScrollBarLogic::IntegerValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string CScrollBarLogic::PageItemText(int page, int count) {
  return GBK("第 ") + std::to_string(page) + GBK(" 页(共") + std::to_string(count) + GBK("页)");
}

int CScrollBarLogic::PreviousIndex(int selected, int count) {
  if (count < 1) return -1;
  if (selected <= 0 || selected >= count) return count - 1;
  return selected - 1;
}

int CScrollBarLogic::NextIndex(int selected, int count) {
  if (count < 1) return -1;
  if (selected < 0 || selected + 1 >= count) return 0;
  return selected + 1;
}

std::string CScrollBarLogic::PagingInfoText(const std::string& title, int sizeBytes) {
  std::string size;
  if (sizeBytes >= 1048576)
    size = std::to_string(sizeBytes / 1048576) + "M";
  else if (sizeBytes >= 1024)
    size = std::to_string(sizeBytes / 1024) + "K";
  else
    size = std::to_string(sizeBytes) + "K";
  return GBK("文章: ") + title + "\r\n" + GBK("大小: ") + size + "(" + std::to_string(sizeBytes) + "bytes)";
}
