// The whole window system, GDI, common controls and kernel services, as the system code sees them.
#pragma once

#include "platform/win/commctrl.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/menu.h"
#include "platform/win/shell.h"
#include "platform/win/types.h"
#include "platform/win/user.h"
