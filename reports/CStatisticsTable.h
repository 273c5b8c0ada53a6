// CStatisticsTable: the rows of the sortable statistics dialogs ("Character Statistics",
// "Set Statistics"): each row a number, a name, the column texts and a sort key per
// figure column. Sorting by "#" is ascending by number, by "Name" ascending by name,
// by a figure descending (rows without a figure last); ties go by name, in byte order.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CStatisticsTable {
public:
    enum : long long { NoFigure = -1 };
    struct ROW {
        int number = 0;
        CString name;
        std::vector<CString> texts;   // every column, "#" and "Name" included
        std::vector<long long> keys;  // per column; NoFigure sorts last
    };
    struct COLUMN {
        const char* title;
        int widthShare; // of the list's width, in units of the shares' sum
        bool rightAligned;
    };

    std::vector<COLUMN> columns;
    std::vector<ROW> rows;

    void Sort(int column);
    int GetSortColumn() const { return m_sortColumn; }

private:
    int m_sortColumn = 0;
};

class CTaviDoc;

// The rows of "Character Statistics" (dialog 489): per character its dialogue words, its
// scenes, its lines (cues) and the two ratios.
CStatisticsTable CharacterStatistics(CTaviDoc& doc);
// The rows of "Set Statistics" (dialog 1156): per set its scenes, their screen time and
// their words.
CStatisticsTable SetStatistics(CTaviDoc& doc);
