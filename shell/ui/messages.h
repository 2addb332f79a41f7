#pragma once
// The message seam now lives with the windows' other common seams.
#include "ui/messages.h"
