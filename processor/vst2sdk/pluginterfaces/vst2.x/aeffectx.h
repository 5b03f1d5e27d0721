// Everything lives in aeffect.h; FST has a single header for both.
#pragma once

#include "aeffect.h"
