#pragma once
// What the program sets up before wx starts GTK: GTK reads its options from the environment once,
// at its own start.

// Turns GDK's OpenGL off unless the user chose a GDK_GL setting. Nothing of the program draws with GL,
// and with GL on, GDK loads and probes the system's GL driver (on a machine without a GPU, Mesa's
// software renderer with LLVM) when it opens the display: about a quarter of the start and 50 MiB.
// The web view draws its pages without GDK's GL.
// Scroll bars are the classic ones, beside the rows, unless the user chose GTK_OVERLAY_SCROLLING.
// LANGUAGE is made empty when it is not set, so that the toolkit's language (ToolkitLanguage.h) changes
// it in its place.
void PrepareToolkitStart();
