#pragma once
// The type lives with the stage's rules now; this name stays for the code that knew it here.
#include "model/PuzzleFitData.h"
