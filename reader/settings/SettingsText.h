#pragma once
// How the settings dialogs show and read numbers and colours in their edits.
// Colours are COLORREF values 0x00BBGGRR. Numbers are read by ParseLeadingInt of the text
// utilities.
#include "foundation/text/TextUtils.h"

#include <cstdint>
#include <string>

// "RGB(r,g,b)" with red from the low byte.
std::string FormatRgbText(uint32_t colour);
// Upper-cases the text, removes every "RGB(" and reads "r,g,b"; a missing number counts as
// 0 and each number is cut to its low 8 bits ("rgb(300, 20,5)" gives red 44).
uint32_t ParseRgbText(const std::string& text);
