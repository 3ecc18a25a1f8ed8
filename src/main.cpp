// Start of the program: the wx application runs the application object's start-up.
#include "app/TessidWxApp.h"

wxIMPLEMENT_APP(CTessidWxApp);
