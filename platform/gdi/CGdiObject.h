// CGdiObject: the base of the objects a device context selects (fonts, pens, brushes).
// A DC copies what it needs of a selected object, so destroying a selected object never
// leaves the DC drawing with freed data; the pointer SelectObject answers is for selecting
// the previous object back.
#pragma once

enum : int { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_FONT = 6 };

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    virtual int GetObjectType() const = 0;
    // False for an object that was never created or whose creation failed.
    virtual bool IsCreated() const = 0;
};

// The shared stock objects (WHITE_BRUSH, NULL_PEN, SYSTEM_FONT, ...); null for an unknown index.
CGdiObject* GetStockObject(int index);
