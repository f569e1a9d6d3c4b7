// Resource ids shared by kelvane.rc and the code; plain defines, since the resource compiler
// reads this file too.
#pragma once

#define KELVANE_ICON_RESOURCE 101
