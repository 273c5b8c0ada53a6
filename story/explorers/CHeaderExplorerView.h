// CHeaderExplorerView: the Scenes tab. Acts, sequences and scenes nest as they follow
// each other in the script-order outline list (a heading collects the lower-level
// headings after it), with the paragraphs of each section that the HedExp settings pick
// below its heading. Dragging a heading moves its whole section in the script; Insert and
// Delete make and remove headings.
#pragma once

#include "story/explorers/CExplorerView.h"

class CHeaderExplorerView : public CExplorerView {
public:
    explicit CHeaderExplorerView(CTaviDoc* doc);
    const char* GetViewClassName() const override { return "CHeaderExplorerView"; }

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override;
    void AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu) override;
    bool CanDrag(EXPLORER_ITEM* item) const override;
    int Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test) override;
    void SaveRestoreExpansion(int mode) override;
    const void* GetDefaultElement() override;
    void FillChildren(EXPLORER_ITEM* item) override;
    int GetItemLevel(EXPLORER_ITEM* item) override;
    void ExpandToLevel(int level) override;
    EXPLORER_ITEM* GetSelectedItem() override;
    bool ShowsParagraph(const CParagraph* para) const override;
    bool OnKey(int key) override;

    // A new heading of the type (PT_SAME_AS_HEADING: the current one's) with the text;
    // its label editor opens at once. The error sound when none could be made.
    void InsertHeader(BYTE type, const char* text);

private:
    // Inserts under parent the headings that follow node while their level is below
    // level, each with what it collects; answers the node the walk stopped at.
    ELEMENT_NODE* FillHeadings(ELEMENT_NODE* node, int level, EXPLORER_ITEM* parent);
    CElement* SelectedHeading() const;
    // The detail of the heading whose section holds the paragraph (none: before the first).
    CElement* SectionHeadingOf(const CParagraph* para) const;
    void InsertParagraphOf(CParagraph* para);
    void RemoveParagraphOf(CParagraph* para);
    void HeadingRemoving(CElement* heading);
    void HeadingInserted(CElement* heading);
    static CString KindWord(const CElement* heading);

    bool m_hasActs = false;
    bool m_hasSequences = false;
};
