// CTXTWriter: the plain text of the script. Lines come out as their characters without
// style bytes, each ended by CR LF; every page is followed by three CR LF pairs.
// Text stays in code page 1252.
#pragma once

#include "writers/CDocWriter.h"

class CTXTWriter : public CDocWriter {
public:
    void PageBreak() override;
};
