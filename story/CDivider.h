// CDivider: a labelled separator of an element list: 6 chronological divider, 7 end of a
// shooting day, 8 company travel day. Its stored form is the element's.
#pragma once

#include "content/CElement.h"

class CDivider : public CElement {
public:
    explicit CDivider(BYTE type);

    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;
};
