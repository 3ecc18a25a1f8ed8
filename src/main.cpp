// Start of the program: the wx application runs the application object's start-up.
#include "app/startup/TessidWxApp.h"

wxIMPLEMENT_APP(CTessidWxApp);
