#include "net/GameNetBean.h"

GameNetEnv GameNetEnv::appDefault() { return GameNetEnv(); }
