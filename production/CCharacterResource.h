// CCharacterResource: a cast member (element type 14, category 19) who is also a story
// character: twenty text fields, aliases by which the script calls it, a player type and
// relations to other characters (DYAD records the document rebuilds; never stored).
#pragma once

#include "platform/base/Collections.h"
#include "production/CResource.h"

#include <memory>
#include <vector>

class CCharacterResource;

struct DYAD {
    CCharacterResource* other; // not owned
    int sharedScenes;
    int weight;
};

// Text fields of a character beyond those of every resource.
enum : int { CF_ACTOR = 8, CF_SHORT_NAME = 53 };

class CCharacterResource : public CResource {
public:
    enum : int { TextCount = 20 };
    enum : int { PLAYER_UNDEFINED = 0, PLAYER_PRINCIPAL = 1, PLAYER_SUPPORTING = 2, PLAYER_DAY = 3 };

    CCharacterResource();
    ~CCharacterResource() override;

    void Serialize(CArchive& ar) override;
    void SetName(int field, const CString& text) override;
    CString GetName(int field = EF_NAME) const override;
    int GetImage(int& selected) const override;
    bool IsCorrupt() const override;
    bool IsEmpty() const override;

    // The shortest of the name and the aliases (the first of equal length), cut to
    // maxLength when that is above 0 and below its length.
    CString GetShortName(int maxLength = 0) const;
    // -1 or a position at or beyond the end appends.
    void InsertAlias(const CString& alias, int position);
    // The alias equal to the text (exactly); its former position, -1 when absent.
    int RemoveAlias(const CString& alias);
    const CStringList& GetAliases() const { return m_aliases; }
    int GetAliasCount() const { return m_aliasCount; }
    // The name or an alias, case-blind.
    bool MatchesName(const CString& text) const;
    // A dialogue cue names this character: parts split at & / \ , and parentheses cut.
    bool MatchesCue(const CString& cue) const;

    int GetPlayerType() const { return m_playerType; }
    void SetPlayerType(int type) { m_playerType = type; }

    void CountSceneWith(CCharacterResource* other);
    DYAD* AddRelationWeight(CCharacterResource* other, int weight);
    DYAD* GetRelation(const CCharacterResource* other) const;
    void ResetRelations();
    void DeleteRelations() { m_relations.clear(); }
    const std::vector<std::unique_ptr<DYAD>>& GetRelationList() const { return m_relations; }
    // Up to n relations of largest weight above a threshold that follows the first taken
    // (its weight times fraction); answers how many were filled.
    int GetTopRelations(DYAD* items, int n, double fraction);

private:
    friend struct CCharacterTestAccess;

    CString m_texts[TextCount];
    CStringList m_aliases;
    std::vector<std::unique_ptr<DYAD>> m_relations;
    int m_playerType = 0;
    int m_aliasCount = 0;
};
