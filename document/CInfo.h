// CInfo: the document information items 21 to 28 (21 is the script title).
#pragma once

#include "platform/base/CString.h"

class CArchive;

enum : int { INFO_FIRST = 21, INFO_TITLE = 21, INFO_LAST = 28 };

class CInfo {
public:
    virtual ~CInfo() = default;
    // Items outside 21..28 are not changed.
    virtual void SetItem(int code, const CString& text);
    // An empty text for codes outside 21..28.
    virtual CString GetItem(int code) const;
    // The eight strings, then an extension block.
    void Serialize(CArchive& ar);
    void Clear();

private:
    CString m_items[INFO_LAST - INFO_FIRST + 1];
};
