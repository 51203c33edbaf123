// editkeys.h -- Ctrl+A selects the whole text of the edit box that has the focus, in every
// window and dialog of the thread (the system's edit box selects nothing on it).
#pragma once

// Installs the key hook on the calling thread; later calls do nothing. The key goes to the edit
// box before any accelerator, so Ctrl+A typed into a box never runs the frame's binding.
void EditKeys_Install();
