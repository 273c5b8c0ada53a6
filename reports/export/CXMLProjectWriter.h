// CXMLProjectWriter: the production schedule of every unit as a Microsoft Project XML
// file: one summary task per unit, one task per breakdown page (08:00 to 10:00) and per
// company travel day (08:00 to 16:00) on its shooting date, the production resources
// grouped by category, and one assignment per resource of each scheduled page.
//
// Use: construct (the time of now is taken), SetDocument, Open, WriteProject, Close (or
// let the destructor close). Units whose calendar cannot be computed or whose schedule
// holds no page are left out. The unit calendars are computed and freed during the
// walk; nothing else of the document changes. Write failures raise CFileException.
#pragma once

#include "reports/CXMLFileWriter.h"

class CBreakdownPage;
class CElement;
class CResource;
class CTaviDoc;
class CUnit;

class CXMLProjectWriter : public CXMLFileWriter {
public:
    enum { MaxNameLength = 512 };

    CXMLProjectWriter();

    void SetDocument(CTaviDoc* doc) { m_doc = doc; }
    // Opens the file and writes the XML declaration. Nonzero on success.
    BOOL Open(const char* path) override;
    void WriteProject();

    // The time written as "LastSaved" and "CurrentDate" (UTC at construction).
    const COleDateTime& GetNow() const { return m_now; }
    void SetNow(const COleDateTime& now) { m_now = now; }

    // The project's UID: the installation number and the save stamp, each as eight hex
    // digits, so that two different pairs never give the same text.
    static CString MakeProjectUid(DWORD installNumber, DWORD saveStamp);
    // "Bkdn Pg n", with the scene in parentheses while revisions are tracked; a character
    // is named by its actor when one is given.
    CString GetElementName(const CElement* element) const;

private:
    void WriteName(const CElement* element);
    void WriteHeader();
    void WriteTasks();
    void WriteResources();
    void WriteAssignments();
    void WriteResource(const CResource* resource, const CString& group);
    void WritePageAssignments(const CBreakdownPage* page, const COleDateTime& start, const COleDateTime& finish);
    void WriteAssignment(int taskUid, const CResource* resource, const COleDateTime& start,
                         const COleDateTime& finish);
    // ComputeDays for a unit worth writing; false (nothing to free) otherwise.
    bool PrepareUnit(CUnit* unit) const;

    CTaviDoc* m_doc = nullptr;
    COleDateTime m_now;
    int m_largestTaskId = 0;
    int m_nextAssignmentId = 0;
};
