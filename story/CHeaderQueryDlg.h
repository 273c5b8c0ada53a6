// CHeaderQueryDlg: the headless half of "Delete Header Query" (dialog 369), asked when a
// scene heading with a body is deleted: its question (static 1338) and the two choices,
// the heading only (radio 1533, choice 1, checked at first) or the heading with its
// paragraphs (radio 1534, choice 2). The window comes with the shell.
#pragma once

#include "platform/base/CString.h"

class CHeaderQueryDlg {
public:
    enum { IDD = 369, IDC_QUESTION = 1338, IDC_HEADER_ONLY = 1533, IDC_WITH_PARAGRAPHS = 1534 };
    enum { CHOICE_HEADER_ONLY = 1, CHOICE_WITH_PARAGRAPHS = 2 };

    CString GetQuestionText() const;
    CString GetHeaderOnlyText() const;
    CString GetWithParagraphsText() const;

    CString m_kind;       // "scene"
    int m_paragraphs = 0; // the paragraphs of the section after the heading
    int m_choice = CHOICE_HEADER_ONLY;
};
