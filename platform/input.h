#pragma once

// Polled input by Windows virtual-key code (9 Tab, 13 Enter, 27 Escape, 65-90 letters,
// 91/92 the Windows keys, 160/161 Shift, 162 Control, 164/165 Alt, 192 tilde...).
// The state changes only in pollSystem().

// Presses of the key since the last call for it or the last flush; a held key is one press,
// however long it is held and however its auto-repeats are queued.
int KeyHit(int keyCode);
bool KeyDown(int keyCode);
// The next typed character (printable bytes, 8, 9, 13, 27), or 0 when none is waiting.
int GetChar();
// Forgets key hits and typed characters; held keys stay down.
void FlushKeys();

int MouseX();
int MouseY();
// Buttons: 1 left, 2 right, 3 middle.
int MouseHit(int button);
bool MouseDown(int button);
void FlushMouse();
void ShowMouse();
void HideMouse();
