#pragma once
// A decoded picture as Qt shows it: ToQImage now lives with the other conversions at the Qt edge.
#include "ui/qt_text.h"
