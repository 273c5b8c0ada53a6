// CTitlePageModel: the title page editor without its window. It holds the document's
// title page (the title block and the four corners as coded text with their alignments,
// the margins in inches), the logo switch and the corner that shows the revision history,
// and stores them back: the texts, the alignments, the margins in hundredths of an inch,
// the logo ("TLogo"), the corner, the fields as the defaults of new scripts, the document
// modified. In a revised draft the corner that shows the history keeps its own text.
#pragma once

#include "document/CTaviDoc.h"

class CTitlePageModel {
public:
    // Blocks by index: TITLE_PAGE's TITLE, LEFT_HEADER .. RIGHT_FOOTER (corner n is block n).
    enum { BLOCKS = TITLE_PAGE::COUNT, MARGINS = 5 };

    explicit CTitlePageModel(CTaviDoc& doc);
    void Store();

    // Whether the corner (1 to 4) shows the revision history in place of its text.
    bool ShowsHistory(int block) const { return m_revisedDraft && block >= 1 && block <= 4 && block == m_location; }
    // The revision history a corner shows: while tracking has a locked draft, the slug
    // text of every draft of the pages (at most 60), each with a line break, then the
    // current slug with its date.
    CString GetHistory() const;
    // Moves the history to another corner (5: none); answers the corner that gets its
    // own text back (0: none).
    int ChooseLocation(int location);

    CString m_text[BLOCKS];  // coded text, lines ended by "\r\n"
    int m_justify[BLOCKS] = {}; // 1 left, 2 right, 3 centred
    // left, right, top, bottom, the title block's distance from the top (inches)
    double m_margins[MARGINS] = {};
    bool m_logo = false;
    int m_location = CTaviDoc::NoRevisionBlock;
    bool m_revisedDraft = false;

private:
    CTaviDoc& m_doc;
};
