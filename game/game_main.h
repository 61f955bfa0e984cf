#pragma once

// The game's entry routine: runs gameMain once. A second call does nothing.
void programEntry();

// Start-up: modules, tables, key names, the loading window with every asset, the menu
// music, then the front end. A second call does nothing.
void gameMain();
