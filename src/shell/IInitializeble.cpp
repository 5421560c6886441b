#include "shell/IInitializeble.h"
