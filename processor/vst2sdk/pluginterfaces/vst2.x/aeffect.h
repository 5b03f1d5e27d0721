// VST 2.4 interface through Debian's clean-room FST headers.
//
// FST leaves a number of opcodes and constants without their values: it gives
// them placeholders above 100000 (or 0 for flags). The framework's wrapper and
// our own host code need the interface's real numbers, so each placeholder that
// either uses is renamed on the way in and declared again with its standard
// value below. FST's open-ended speaker array is replaced by one with room for
// 8 speakers, which is what the framework's speaker-arrangement code assumes.
//
// This header may be included inside a namespace (the framework wraps it in
// namespace Vst2), so it includes nothing but FST itself.
#pragma once

// FST marks what it has not numbered as deprecated and notes open questions
// with #warning (the build passes -Wno-cpp); neither concerns us once the
// values below are in place.
#define FST_DONT_DEPRECATE_UNKNOWN 1
#include "zlt4_fst_renames.h"
#include <pluginterfaces/fst/fst.h>
#include "zlt4_fst_values.h"
