#include "hall/HallDialogs.h"

#include "app/DialogLoader.h"

void installHallDialogs() {}
