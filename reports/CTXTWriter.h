// CTXTWriter: the plain text of the script: lines without style codes, each ended by
// CR LF, and two empty lines after every page.
#pragma once

#include "reports/CDocWriter.h"

class CTXTWriter : public CDocWriter {
public:
    void PageBreak() override;
};
