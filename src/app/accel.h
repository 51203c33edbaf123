// accel.h -- the frame's live key bindings and their accelerator table.
#pragma once
#include <windows.h>

class KBSettings;
extern KBSettings* kbset;     // made at start-up from settings/keyboard.cfg
extern HACCEL acceltable;     // what the message loop translates
extern bool KillAccels;       // while set, the message loop translates no accelerators
