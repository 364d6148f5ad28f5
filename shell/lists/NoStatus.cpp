/*
 * Status lookup that reports zero for every name it is given.
 */
#include "shell/lists/NoStatus.h"

int NoStatus(const std::string&) { return 0; }
