// CElementStatic: a label that names a current element of the document (a blank, then one
// text field; a character's label counts its scenes behind). It draws white text on a
// colour of its binding (the scene's, the sequence's, the act's, the location's palette
// entry; black otherwise), in the form's font made bold, and is emptied and disabled
// while no element is current. A click on a label whose element stands for a heading
// brings the script view forward at that heading (the hand cursor says so).
//
// Use: make it in a form view's row (FORM_ROW::make), then SetElement(field, code) once;
// the form's RefreshControls and hints do the rest.
#pragma once

#include "app/ui/CMyFormView.h"
#include "platform/base/CString.h"

#include <wx/window.h>

class CElement;
class CTaviDoc;

class CElementStatic : public wxWindow, public IFormHintControl {
public:
    // doc null: the program's document.
    CElementStatic(wxWindow* parent, wxWindowID id, CTaviDoc* doc);

    void SetElement(int field, int code);
    int GetField() const { return m_field; }
    int GetBinding() const { return m_code; }
    CString GetText() const { return m_text; }

    void RefreshFromDocument() override;
    void OnDocUpdate(LPARAM hint, void* object) override;
    // The form's font, bold (a point larger from 11 points on).
    bool SetFont(const wxFont& font) override;
    // The background the label shows while it has a text.
    wxColour GetLabelColour() const;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    CTaviDoc* Doc() const;
    void OnPaint(wxPaintEvent& event);

    CTaviDoc* m_doc;
    int m_field = -1;
    int m_code = -1;
    CString m_text;
};
