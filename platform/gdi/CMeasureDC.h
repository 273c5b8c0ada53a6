// CMeasureDC: a device context for measuring only. It keeps the full state and answers
// metrics from the real fonts, on the virtual printer unless other capabilities are
// given, and draws nothing.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceCaps.h"

class CMeasureDC : public CDC {
public:
    explicit CMeasureDC(const DEVICE_CAPS& caps = VirtualPrinterCaps()) : CDC(caps) {}
};
