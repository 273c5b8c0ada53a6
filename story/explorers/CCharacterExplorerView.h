// CCharacterExplorerView: the Characters tab. The cast in the order of the resource list;
// under each character the scenes it appears in (listed on the scene's breakdown page, or
// speaking there) and under each scene the character's cues. A full rebuild shows every
// scene with a cue of the character; a refill of one character or scene keeps a scene
// that does not list the character only for cues with a bracketed extension (a voice
// heard off), as the breakdown pages see it.
#pragma once

#include "story/explorers/CExplorerView.h"

class CCharacterResource;

class CCharacterExplorerView : public CExplorerView {
public:
    explicit CCharacterExplorerView(CTaviDoc* doc);
    const char* GetViewClassName() const override { return "CCharacterExplorerView"; }

    void OnUpdate(const void* sender, LPARAM hint, void* object) override;
    CString GetStatusText() const override;
    void SyncToElement(intptr_t element, bool expand) override;
    void AddContextMenuItems(std::vector<EXPLORER_MENU_ITEM>& menu) override;
    bool CanDrag(EXPLORER_ITEM* item) const override;
    int Drop(EXPLORER_ITEM* source, EXPLORER_ITEM* target, bool above, bool below, bool test) override;
    void ActivateItem(EXPLORER_ITEM* item) override;
    EXPLORER_ITEM* GetSelectedItem() override;
    void SaveRestoreExpansion(int mode) override;
    void FillChildren(EXPLORER_ITEM* item) override;
    int GetItemLevel(EXPLORER_ITEM* item) override;
    CString GetParagraphText(const CParagraph* para) const override;
    bool OnKey(int key) override;

    // Nothing is being dragged and the selection is the root or a character.
    bool CanInsertCharacter() const;
    void InsertCharacter();

private:
    void FillRoot();
    void FillCharacter(EXPLORER_ITEM* item, CCharacterResource* character);
    void FillScene(EXPLORER_ITEM* item, CCharacterResource* character);
    // The scene detail whose section holds the paragraph (act and sequence headers end a
    // scene), or none.
    CElement* SceneOf(const CParagraph* para) const;
    // The nearest scene detail before the heading in the outline, not looking past an act.
    CElement* PreviousScene(const CElement* heading) const;
    void MarkSceneUnderEveryCharacter(const CElement* scene, bool skipMarked);
    void MarkCueScene(CParagraph* para);
    CCharacterResource* SelectedCharacter() const;
    // The short name as the menu shows it: ampersands doubled, cut to 50, in quotes.
    static CString MenuName(const CCharacterResource* character);
};
