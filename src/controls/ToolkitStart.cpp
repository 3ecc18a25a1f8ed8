#include "controls/ToolkitStart.h"

#include <glib.h>

void PrepareToolkitStart() { g_setenv("GDK_GL", "disable", FALSE); }
