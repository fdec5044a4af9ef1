#include "matches/level.h"
