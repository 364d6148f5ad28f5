/*
 * Status operation for windows without a status line: ignores the text and returns 0.
 */
#include "foundation/widgets/NoStatus.h"

int NoStatus(const std::string&) { return 0; }
