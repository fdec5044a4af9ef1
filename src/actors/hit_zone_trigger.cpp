#include "actors/hit_zone_trigger.h"
