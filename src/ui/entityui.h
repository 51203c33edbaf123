// entityui.h -- what the entity window asks of the program above it: the open documents' classes
// looked up again. Bound by the program.
#pragma once

// Every open map and the clipboard map look their entities' classes up again by name.
void EntityUI_LookUpClasses();
