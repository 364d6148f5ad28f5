#pragma once
// Readers of data\main.htm for the book-search panel of a page.
#include <string>

// [BOOKSEARCH_WIDTH] read as a decimal number (leading digits; 0 without any); a negative
// value gives 10.
int GetBookSearchWidth();
// [BOOKSEARCH_URL], or "about:blank" when it is empty.
std::string GetBookSearchUrl();
