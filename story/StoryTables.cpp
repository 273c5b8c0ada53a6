/*
 * Holds three fixed word lists and copies one into a vector of strings on request. Callers pass a
 * bare pointer without a length, so each array carries its own end in the entry "DUMMY", which
 * must stay last when entries are added. The group headings among the themes are ordinary entries,
 * distinguished by nothing but their capitals, and so come out of the reader together with the
 * themes. The order of the array is the order the caller receives.
 */
#include "story/StoryTables.h"

#include <cstring>

// Nine group headings in capitals, each followed by the themes of its group.
const char* const g_StoryThemes[] = {
    "OBSTACLES TO LOVE",
    "Romantic triangle",
    "Love between rivals",
    "Physical separation of lovers",
    "Unrequited love",
    "MORTALITY",
    "Avoidance of death",
    "Destruction of a society or community",
    "Supernatural threats",
    "Encounter with death",
    "Sacrifice of own life",
    "Terminal disease",
    "FLIGHT",
    "Voyage",
    "Seeking a home",
    "Evading capture",
    "Escape",
    "INNOCENCE TO EXPERIENCE",
    "Disillusionment",
    "Loss of home",
    "Rite of passage",
    "Perpetual childhood",
    "Teacher & pupil",
    "AMBITION",
    "Obtaining an object",
    "Obtaining a rank",
    "Risky enterprise",
    "Creative invention",
    "Power leading to corruption",
    "GROUP BEHAVIOR",
    "Seeking membership",
    "Alienation",
    "Warfare",
    "Foundation story",
    "Conspiracy / Revolt",
    "JUSTICE",
    "Determination of guilt or innocence",
    "Revenge",
    "Mistaken assumption of guilt",
    "DISCOVERY",
    "Investigation of a past event",
    "Determination of a person's identity",
    "Exploration",
    "Solving a puzzle",
    "FLAWED PERCEPTION",
    "Mistaken identity",
    "Deception",
    "Hidden intentions",
    "Faulty reasoning",
    "DUMMY",
};

// The roles a character can play in the story.
const char* const g_CharacterRoles[] = {
    "Protagonist", "Hero", "Antihero", "Confidante", "Helper", "Motivator", "Antagonist",
    "Choral Character", "Comic Relief", "Foil", "Narrator", "Trickster", "Mentor", "Apprentice",
    "Shadow", "Lunatic", "Fool", "Oracle", "Wise Old Person", "Threshold Guardian", "Guide",
    "Guardian", "Messenger", "Love Interest", "Aphrodite", "Adonis", "Wise Child", "Expert",
    "Founder", "Savior", "Explorer", "Hunter", "Warrior", "Outsider", "Misfit", "Rebel", "Outlaw",
    "Intellectual", "Impostor", "Hermit", "Magician", "Creator", "Inventor", "DUMMY",
};

// The kinds of place a story is set in.
const char* const g_StorySettings[] = {
    "Temple", "Summit", "Home", "Utopia", "Fortress", "Microcosm", "Vessel", "Workplace",
    "Threshold", "Road", "Meeting Place", "Wilderness", "Wasteland", "Enclosure", "Labyrinth",
    "Dystopia", "Prison", "Pit", "Lair", "Tomb", "Abyss", "DUMMY",
};

std::vector<CString> ReadStoryTable(const char* const* table)
{
    std::vector<CString> entries;
    // The text is compared, not the pointer, and the marker is tested before an entry is copied,
    // so a table with nothing but the marker gives an empty vector. The settings table yields 21
    // entries, "Temple" to "Abyss". There is no other stop: a table without the marker would be
    // read past its end.
    for (; std::strcmp(*table, "DUMMY") != 0; table++)
        entries.emplace_back(*table);
    return entries;
}
