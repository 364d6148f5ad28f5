#pragma once
// The look and speed of scroll reading, handed from the reader and the scroll options to
// the page builder. Set on the UI thread only.
#include "reader/settings/LogFont.h"

#include <cstdint>

extern LogFont g_scrollFont;             // the reader's font
extern uint32_t g_scrollTextColor;       // COLORREF 0x00BBGGRR
extern uint32_t g_scrollBackColor;       // COLORREF 0x00BBGGRR
extern int g_scrollLineHeight;           // pixels
extern int g_scrollPauseMs;              // pause between two scroll steps; below 1 counts as 100
extern int g_scrollStepPx;               // distance of one scroll step; below 1 counts as 2
// Raised by one for every book shown by scrolling, so the page files of two books never
// share a name during one run.
extern int g_scrollDocNo;
