/*
 * Turns a stored bit mask into check box states and back into find flags; the search direction is
 * not a box, so it is passed in and never restored.
 */
#include "editor/FIND_CHECKS.h"

#include "document/CTaviDoc.h"

void FIND_CHECKS::FromStored(int stored)
{
    action = stored & FIND_ACTION;
    dialogue = stored & FIND_DIALOGUE;
    scene = stored & FIND_SCENE;
    other = stored & FIND_OTHER;
    matchCase = stored & FIND_MATCH_CASE;
}

DWORD FIND_CHECKS::GetFlags(bool forward) const
{
    return (action ? DWORD(FIND_ACTION) : 0) | (dialogue ? DWORD(FIND_DIALOGUE) : 0) | (scene ? DWORD(FIND_SCENE) : 0) |
           (other ? DWORD(FIND_OTHER) : 0) | (matchCase ? DWORD(FIND_MATCH_CASE) : 0) | (forward ? DWORD(FIND_FORWARD) : 0);
}

