// The modeless property sheet of the current resource (kind 11), location or set (12) or
// character (14): General, Availability and Idle Days. It follows the document's current
// element of its kind (it keeps no element of its own), edits only through document
// commands, and remembers its page ("prdpropspg") and its place ("prdpropsx", "prdpropsy";
// 100000: centred over the frame). Each page has Help for its own topic (General 110,
// Availability 109, Idle Days 111); the element edits show the program's edit colour.
#pragma once

#include "app/ui/CPropertySheet.h"
#include "document/DocWindows.h"

class CElement;
class CTaviDoc;

class CResourcePropSheet : public CPropertySheet, public IResourceSheet {
public:
    CResourcePropSheet(wxWindow* parent, CTaviDoc& doc, int kind);
    // The sheet for the kind (13 counts as 12), shown modeless.
    static CResourcePropSheet* Create(wxWindow* parent, CTaviDoc& doc, int kind);

    int GetKind() const override { return m_kind; }
    void OnDocumentHint(const void* sender, int code, void* object) override;
    void DestroyDocWindow() override;
    bool Destroy() override;
    // The element the sheet shows: the document's current one of its kind.
    CElement* GetElement() const;
    CString MakeTitle() const;
    void UpdateTitle();

private:
    CTaviDoc& m_doc;
    int m_kind;
    bool m_dropped = false; // the document has let go of the sheet
};
