#include "game/core/CommonInheritTool.h"
