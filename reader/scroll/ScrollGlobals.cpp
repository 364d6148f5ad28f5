#include "reader/scroll/ScrollGlobals.h"

LogFont g_scrollFont;
uint32_t g_scrollTextColor = 0;
uint32_t g_scrollBackColor = 0;
int g_scrollLineHeight = 0;
int g_scrollPauseMs = 0;
int g_scrollStepPx = 0;
int g_scrollDocNo = 0;
