// The capabilities of the devices that exist without a toolkit.
#pragma once

#include "platform/gdi/GdiTypes.h"

// The virtual print device, used for printer metrics wherever no printer exists: Letter
// paper at 1440 device units per inch with a laser printer's unprintable margin of a
// quarter inch all round (PHYSICALWIDTH 12240, PHYSICALHEIGHT 15840, offsets 360,
// HORZRES 11520, VERTRES 15120), true colour.
const DEVICE_CAPS& VirtualPrinterCaps();
// The same device with the paper turned: widths and heights, offsets and resolutions
// change places.
DEVICE_CAPS LandscapeCaps(const DEVICE_CAPS& portrait);
// A true-colour screen of the given size and resolution.
DEVICE_CAPS ScreenCaps(int width = 1280, int height = 1024, int dpi = 96);
