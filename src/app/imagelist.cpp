// imagelist.cpp -- the tool-bar image list, alive for the whole run.
#include "imagelist.h"

WImageList imagelist;
