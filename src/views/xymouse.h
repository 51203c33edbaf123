// xymouse.h -- the plan views' mouse: the hover record, the selection-drag state and the
// modifier bits of a mouse message.
#pragma once
#include "model/pick.h"

// What the latest hover probe found under the pointer.
extern mouseobject_t flyover;
// A selection drag has moved past its threshold.
extern bool alreadySelecting;
// The total movement at the previous mouse move of a drag.
extern float oldrelative[2];

// The modifier bits of the moment (MOUSE_SHIFT, MOUSE_CTRL, MOUSE_ALT): Shift and Ctrl from a
// message's key flags, Alt from the keyboard state.
unsigned Mouse_Modifiers(unsigned keyFlags);
