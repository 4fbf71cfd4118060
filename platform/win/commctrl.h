#pragma once

#include "platform/win/types.h"
#include "platform/win/trackbar.h"
#include "platform/win/tooltip.h"
