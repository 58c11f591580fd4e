#pragma once
// The wrong include the check must report: core calls up into screens.
#include "game/screens/Home.h"
