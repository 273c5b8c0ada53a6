// The breakdown forms of the current scene (the Shift+F10 tab set): the scene header form
// (synopsis, production notes, unit, breakdown page number with the chronological
// sections of the scene's steps, location), the cast form (every
// cast member with its tick: not in the scene, in it without lines, speaking) and the
// form of other resources (a category's resources with their ticks, the page's resources
// with their quantities, New Resource and Copy Resources From Scene). Every change goes
// through a document command (one undo step each) and comes back as a hint; a burst of
// hints refills each list once. The cast form and the form of other resources answer
// Properties (Shift+F4) with the character's or the resource's sheet.
#pragma once

#include "app/ui/CMyFormView.h"

class CResCheckListBox;
class CResourceListBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;

// The buttons every breakdown form has.
std::vector<FORM_ROW> BreakdownHeadButtons(CMyFormView* form, CTaviDoc* doc);

class CBreakdownHeaders : public CMyFormView {
public:
    enum : int { IDC_LABEL = 1451, IDC_SYNOPSIS = 1304, IDC_NOTES = 1446, IDC_PAGE = 1482, IDC_LOCATION = 1662,
                 IDC_NEXT_NOTE = 1038, IDC_PRIOR_NOTE = 1039, IDC_RENAME_SET = 1299, IDC_UNIT = 1457 };
    CBreakdownHeaders(wxWindow* parent, CTaviDoc* doc);
    void OnCreateForm() override;
    void RefreshControls() override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    // " Bkdn Pg %d" and the chronological dividers' names; " Loc: " and the set's place.
    CString PageText() const;
    CString LocationText() const;

private:
    void RefreshTexts();
};

class CBreakdownCharacters : public CMyFormView {
public:
    enum : int { IDC_LABEL = 1451, IDC_CHECKS = 1469, IDC_CAST = 1016, IDC_SYNC = 1039, IDC_ALIASES = 1038 };
    CBreakdownCharacters(wxWindow* parent, CTaviDoc* doc);
    void OnCreateForm() override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    // A click in a cast member's box: added without lines, or taken off the scene.
    void ToggleCharacter(int index);
    CResCheckListBox* GetChecks() const;
    CResourceListBox* GetCast() const;
};

class CBreakdownOther : public CMyFormView {
public:
    enum : int { IDC_LABEL = 1451, IDC_CATEGORY = 1729, IDC_CHECKS = 1213, IDC_LIST = 1212, IDC_QTY = 1756,
                 IDC_NEW = 1477, IDC_COPY = 1816, IDC_SYNC = 1039 };
    CBreakdownOther(wxWindow* parent, CTaviDoc* doc);
    void OnCreateForm() override;
    void RefreshControls() override;
    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    void ToggleResource(int index);
    // The quantity of the resource selected in the page's list, kept to 1..9999.
    void SetQuantity(int quantity);
    void NewResource();
    void CopyResources();
    // "Rename" (F2): the current resource's new name through the document.
    void Rename();
    int GetCategory() const { return m_category; }
    void SetCategory(int category);
    CResCheckListBox* GetChecks() const;
    CResourceListBox* GetList() const;
    wxChoice* GetCategoryChoice() const;
    wxSpinCtrl* GetQuantity() const;

private:
    void FillCategories();
    void UpdateQuantity();
    int m_category = -1;
    std::vector<int> m_categories;
};
