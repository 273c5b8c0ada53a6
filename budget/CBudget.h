// CBudget: the budget of one production unit: a tree of accounts under an invisible
// root, the unit's fringes and the named tokens with the parser that evaluates every
// formula of the budget. At most one budget of the program is active: resource accounts
// and the hardwired day counts read calendar data that only the active budget's unit has.
//
// The unit and the document are reached through IBudgetUnit and IBudgetDocument; both
// stay theirs. Money is a signed 64-bit amount in whole units.
#pragma once

#include "budget/CExpParserEx.h"
#include "budget/FRINGE.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CArchive;
class CBiff5Writer;
class CBudgetAcct;
class CBudgetAcctList;
class CBudgetParentAcct;
class CExpToken;
class CExpTokenList;
class IBudgetDocument;
class IBudgetUnit;

class CBudget {
public:
    CBudget(IBudgetUnit* unit, IBudgetDocument* document);
    virtual ~CBudget();
    CBudget(const CBudget&) = delete;
    CBudget& operator=(const CBudget&) = delete;

    // Fringes, formula tokens, the root with the whole tree, the extension block.
    virtual void Serialize(CArchive& ar);
    virtual bool IsCorrupt() const;

    IBudgetUnit* GetUnit() const { return m_unit; }
    IBudgetDocument* GetDocument() const { return m_document; }
    CBudgetParentAcct* GetRoot() const { return m_root.get(); }
    CBudgetAcctList* GetTopLevel() const;
    CExpParserEx& GetParser() { return m_parser; }
    CExpTokenList* GetTokenList() const { return m_tokens.get(); }
    // Installs another token list (the budget takes it); answers the old one.
    std::unique_ptr<CExpTokenList> ReplaceTokenList(std::unique_ptr<CExpTokenList> list);

    // ---- activation
    // Makes this budget the active one; answers the one that was active before.
    CBudget* Activate();
    void Deactivate();
    bool IsActive() const { return s_active == this; }
    static CBudget* GetActive() { return s_active; }
    static int GetActivationCount() { return s_activations; }

    // ---- tokens
    void AddHardwiredTokens();
    void SetHardwiredTokenValues();
    void ReevaluateTokens();
    void ShowTokenError(const CExpToken* token) const;
    int CountTokenUsers(const char* tokenName) const;
    enum { HARDWIRED_TOKENS = 9 };
    static const char* const HardwiredTokenNames[HARDWIRED_TOKENS];

    // ---- fringes
    const CFringeList& GetFringes() const { return m_fringes; }
    CFringeList& Fringes() { return m_fringes; }
    enum { MAX_FRINGES = 99 };
    // A new fringe (enabled, no references, no list); null when the name is taken.
    FRINGE* CreateFringe(const char* name, const char* description, double percent, int ceiling) const;
    void InsertFringe(FRINGE* fringe, FRINGE* before = nullptr);
    bool RemoveFringe(FRINGE* fringe);
    FRINGE* FindFringe(const char* name) const { return FindFringeIn(m_fringes, name); }
    static FRINGE* FindFringeIn(const CFringeList& list, const char* name);
    int IndexOfFringe(const char* name) const;
    FRINGE* GetNextFringe(const FRINGE* fringe) const;
    bool MoveFringeUp(FRINGE* fringe);
    bool MoveFringeDown(FRINGE* fringe);
    static void CopyFringes(CFringeList& target, const CFringeList& source);
    static void ReleaseFringeList(CFringeList& list);
    // Exchanges the budget's fringes with the list's (each fringe then names its list).
    void SwapFringeList(CFringeList& list);
    void SerializeFringes(CArchive& ar, CFringeList* target = nullptr);
    int CountFringeUsers(const char* fringeName) const;

    // ---- resource accounts
    // Invalidates every resource account under a top-level parent; with a category of
    // -1 all of them, otherwise those of that category and associated-cost name.
    void InvalidateResourceAccts(int category = -1, const char* assocName = nullptr);

    // ---- totals
    // The total of every top-level account in list order, computed in one pass.
    std::vector<LONGLONG> GetTopSheetTotals() const;
    // Whether the budget's own accounts hold any amount (a unit account, which shows
    // another budget's, does not count): asked before its unit is removed.
    bool HoldsAmounts() const;

    // ---- pages of the report and the workbook
    int GetPageIndex(bool details, const CBudgetAcct* account) const;
    int GetPageNumber(bool details, const CBudgetAcct* account) const;
    CBudgetAcct* GetPageAccount(int index, bool details, CString& title, CString& subtitle) const;
    // Every page in order in one walk, the root's (index 0, no titles) first.
    void GetPageAccounts(bool details, std::vector<CBudgetAcct*>& accounts, std::vector<CString>& titles,
                         std::vector<CString>& subtitles) const;
    int GetFirstPageNumber() const { return m_firstPage; }
    void SetFirstPageNumber(int page) { m_firstPage = page; }

    // ---- texts
    // Whole units with commas from 1,000 on; money is scaled by "CrncyScalar" and gets
    // the "CrncySymb" character in front. 0 is the empty text.
    static CString FormatAmount(LONGLONG amount, bool money);
    static CString GetRangeText(const CBudgetAcct* first, const CBudgetAcct* last);

    // ---- the workbook (CBudget_Workbook.cpp)
    // Writes the whole workbook into a writer with a file set and closes it: the top
    // sheet, one sheet per page account with details, the fringes and the tokens. The
    // budget is active while it writes; the active budget and "BdgtPages" are restored.
    // False when the file could not be written.
    bool ExportToSpreadsheet(CBiff5Writer& writer);
    // The names of the workbook's sheets: "Topsheet", each page's number, "Fringes" and
    // "Tokens", each made one that spreadsheet programs take: none of []:*?/\, at most
    // 31 characters, not empty, unique ignoring case.
    void GetSheetNames(std::vector<CString>& names) const;

    // The document's next budget id; 0 without a document.
    int NewBudgetId() const;

private:
    // Walks the pages in order; answers the index of `account` or, with a null account,
    // stops at page `stopAt` (when above 0) and gives it.
    // With `all`, every page walked is added to it.
    struct PAGE {
        CBudgetAcct* account;
        CBudgetAcct* parent; // of a detail page
    };
    int WalkPages(bool details, const CBudgetAcct* account, int stopAt, CBudgetAcct** found,
                  CBudgetAcct** parent, std::vector<PAGE>* all = nullptr) const;
    static void GetPageTitles(const CBudgetAcct* found, const CBudgetAcct* parent, CString& title, CString& subtitle);
    static bool HasPage(CBudgetAcct* account);

    CExpParserEx m_parser;
    std::unique_ptr<CExpTokenList> m_tokens;
    CFringeList m_fringes;
    IBudgetDocument* m_document;
    IBudgetUnit* m_unit;
    std::unique_ptr<CBudgetParentAcct> m_root;
    int m_firstPage = -1;

    static CBudget* s_active;
    static int s_activations;
};
