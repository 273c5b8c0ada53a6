// A paragraph's line table as text, for golden files and failure messages.
#pragma once

#include "content/CParagraph.h"

#include <string>

namespace testsupport {

// " start-end@x" for each line (end one past its last character, x its horizontal start),
// with "/flags" after a line that has line flags.
inline std::string LineTableText(const CParagraph& p)
{
    std::string out;
    for (int i = 0; i < p.GetLineCount(); i++) {
        const PARA_LINE* l = p.GetLineRecord(i);
        out += " " + std::to_string(l->start) + "-" + std::to_string(l->start + l->length) + "@" + std::to_string(l->x);
        if (l->flags)
            out += "/" + std::to_string(l->flags);
    }
    return out;
}

} // namespace testsupport
