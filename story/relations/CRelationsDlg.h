// CRelationsDlg: the headless half of the relations dialog (dialog 390): for the current
// character, the characters related to it with the scenes they share (sorted by shared
// scenes, then by dialogue weight, both descending), and for the chosen one the scenes
// both are listed in, in script order; a scene can be made current or opened in the
// script.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CCharacterResource;
class CParagraph;
class CTaviDoc;

class CRelationsDlg {
public:
    enum { IDD = 390, IDC_RELATED = 1592, IDC_SCENES = 1591, IDC_SYNOPSIS = 1797 };
    enum : int { MaxRows = 32 };

    struct ROW {
        CCharacterResource* character;
        CString name;
        int sharedScenes;
        int weight;
    };
    struct SCENE {
        CString text; // "[mm:ss]\t" and the page's name
        CParagraph* header;
    };

    explicit CRelationsDlg(CTaviDoc& doc) : m_doc(doc) {}

    // The rows of the current character (none without one).
    void Load();
    const CString& GetCaption() const { return m_caption; }
    const CString& GetColumnTitle() const { return m_column; }
    const std::vector<ROW>& GetRows() const { return m_rows; }
    // A row chosen: its shared scenes (the synopsis is cleared).
    void SelectRow(int row);
    const std::vector<SCENE>& GetScenes() const { return m_scenes; }
    // A scene chosen: it becomes the current paragraph and the synopsis shows its page's.
    void SelectScene(int index);
    const CString& GetSynopsis() const { return m_synopsis; }
    // A scene opened: the script view comes forward with the caret at the scene.
    void OpenScene(int index);

private:
    CTaviDoc& m_doc;
    CCharacterResource* m_character = nullptr;
    CString m_caption = "Relations";
    CString m_column;
    std::vector<ROW> m_rows;
    std::vector<SCENE> m_scenes;
    CString m_synopsis;
};
