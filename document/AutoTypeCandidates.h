// The candidate records behind the completions offered while a Cue or a Transition Out is
// typed. Each list owns its entries through the next links; the document owns the heads.
#pragma once

#include "platform/base/Types.h"

#include <memory>

// A character name or alias that a Cue may complete to. The cue list keeps insertion
// order (new names at the end).
struct CUE_CANDIDATE {
    std::unique_ptr<char[]> name; // upper case, zero-terminated
    int length = 0;
    int score = 0;  // the sum of the weights added for the name
    int offers = 0; // raised each time the name is offered; reset when the Cue is left
    std::unique_ptr<CUE_CANDIDATE> next;
};

// A transition text seen in the script. New texts go to the front.
struct TRANSITION_CANDIDATE {
    std::unique_ptr<char[]> text; // zero-terminated
    WORD uses = 0;   // how often the text was learned (stops at 0xFFFF)
    WORD length = 0;
    int offers = 0;
    std::unique_ptr<TRANSITION_CANDIDATE> next;
};

// Frees a chain of entries one by one, so a long list never recurses through its links.
template <typename T>
void FreeCandidateChain(std::unique_ptr<T>& head)
{
    while (head)
        head = std::move(head->next);
}
