// The class library as the system code sees it, together with the window system beneath it.
#pragma once

#include "platform/mfc/app.h"
#include "platform/mfc/collections.h"
#include "platform/mfc/controls.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/dialog.h"
#include "platform/mfc/gdi_objects.h"
#include "platform/mfc/geometry.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/temporary.h"
#include "platform/mfc/text.h"
#include "platform/mfc/window.h"
#include "platform/win/win.h"
