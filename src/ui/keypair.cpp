// keypair.cpp -- the entity window.
#include "ui/keypair.h"

EntityView* kpWindow = nullptr;

void EntityView::newCurrentEntity(bool) {}
