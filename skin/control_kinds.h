// The four kinds of control a skinned dialog owns.
#pragma once

#include "skin/skin_button.h"
#include "skin/skin_progress.h"
#include "skin/skin_text.h"
#include "skin/skin_trackbar.h"
