#pragma once
// Fonts, colours and texts shared by the whole main program, made at start-up.
#include "foundation/widgets/UiGlobals.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

class CByteBuffer;
class CConfigTemplate;

extern CByteBuffer g_sentShareDigests;
// The template of the bookshelf page.
extern CConfigTemplate g_mainPageConfig;
// The one command-line argument, later replaced by a "KEY:" text handed over in key.txt.
extern std::string g_commandLine;

// Fills g_skin and g_uiFonts; 1.
int CreateGdiObjects();
// The six fonts of g_fonts.
void MakeAppFonts();
// The first argument that is not a switch (a switch begins with '-' or '/'), as GBK;
// the arguments come without the program's own name.
std::string ParseCommandArgument(const QStringList& arguments);
