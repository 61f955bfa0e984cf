#pragma once

// The settings screen behind the main-menu button "Settings": inside a ring that slides
// in from the menu it lists the six key bindings, the pilot name, the resolution and the
// window mode. A click on a binding waits for the next key, on the name starts an inline
// edit, on the resolution steps to the next offered mode, on the window mode toggles it;
// a click outside the ring leaves. Leaving saves the preferences and, when the
// resolution or the window mode was clicked, reopens the display.
void showSettings();

// Waits for the next key hit, with nothing drawn meanwhile, and returns its code (1 to
// 226): the highest code hit in the first scan that finds one. Hits pending from before
// the call do not count.
int waitForKey();
