#include "budget/CExpParserEx.h"

#include "budget/CExpTokenList.h"

CExpParserEx::~CExpParserEx() = default;

void CExpParserEx::GetTokenCell(const char* name, BIFF5_CELL_REF& ref) const
{
    if (!m_tokenList)
        return;
    const int index = m_tokenList->IndexOf(name);
    // The token sheet lists the tokens from row 2 (title and headings above them).
    ref.Set((index < 0 ? 0 : index) + 2, 2);
}

CByteArray CExpParserEx::CompileFormula(int tokenSheet, int currentSheet) const
{
    CBiff5FormulaTokens tokens;
    PushCode(tokens, tokenSheet, currentSheet);
    return tokens.GetBytes();
}
