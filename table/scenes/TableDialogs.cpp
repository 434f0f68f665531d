#include "table/scenes/TableDialogs.h"

#include "app/DialogLoader.h"

void installTableDialogs() {}
