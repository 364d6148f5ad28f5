#pragma once
#include <string>

// The status-line operation of windows that have no status line: does nothing.
int NoStatus(const std::string& text);
