#pragma once
// An allowed include: screens uses core.
#include "game/core/Counter.h"
