// The four kinds of control a skinned dialog owns.
#pragma once

#include "controls/skin_button.h"
#include "controls/skin_progress.h"
#include "controls/skin_text.h"
#include "controls/skin_trackbar.h"
