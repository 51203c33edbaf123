// imagelist.h -- the tool-bar image list: one bitmap per command, under the command's id.
#pragma once
#include "toolkit/wutil.h"

extern WImageList imagelist;
