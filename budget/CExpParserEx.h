// CExpParserEx: the budget's parser, which also writes a parsed formula into a workbook
// cell as a live spreadsheet formula. Postfix codes equal the BIFF5 token numbers, so
// compiling is a walk over the code; a token becomes a reference to its value cell on the
// token sheet (row = its list position + 2, column 2), which the budget export writes last.
//
// The writer is any class with the BIFF5 workbook writer's cell and push operations:
// WriteInteger, WriteNumber, WriteOperandFormula, WriteCellRefFormula, BeginFormula,
// EndFormula, PushAdd, PushSubtract, PushMultiply, PushDivide, PushParen, PushNumber,
// PushOperand, PushCellRef, PushFunction, and GetSheetIndex (the 0-based sheet being
// written). A division is followed by TRUNC, so that the workbook divides as the
// formulas do.
#pragma once

#include "budget/CExpParser.h"
#include "budget/CExpToken.h"
#include "writers/BIFF5_CELL_REF.h"
#include "writers/CBiff5FormulaTokens.h"

class CExpParserEx : public CExpParser {
public:
    ~CExpParserEx() override;

    // With a token list: row IndexOf(name) + 2 (a name the list lacks counts as index 0),
    // column 2. Without one the reference stays as it was.
    void GetTokenCell(const char* name, BIFF5_CELL_REF& ref) const;

    // The formula tokens of the parsed code as they stand on sheet currentSheet.
    CByteArray CompileFormula(int tokenSheet, int currentSheet) const;

    // Writes the parsed code as one cell of the writer's current row: nothing after a
    // failed parse, the integer 0 for an empty formula, a number cell for a lone literal,
    // a reference formula for a lone token, else a formula cell.
    // result: the value the cell shows until the reader recalculates.
    template <class WRITER, class FORMAT>
    void EmitFormula(WRITER& writer, int tokenSheet, int column, const FORMAT* format, double result = 0.0) const;

    // Parse, then EmitFormula; false (and no cell) when the text does not parse.
    template <class WRITER, class FORMAT>
    bool WriteFormulaCell(const char* text, WRITER& writer, int tokenSheet, int column, const FORMAT* format)
    {
        Parse(text);
        EmitFormula(writer, tokenSheet, column, format);
        return GetError() == ERR_NONE;
    }

private:
    // Appends the code to sink; a missing token appends nothing.
    template <class SINK>
    void PushCode(SINK& sink, int tokenSheet, int currentSheet) const;
};

template <class SINK>
void CExpParserEx::PushCode(SINK& sink, int tokenSheet, int currentSheet) const
{
    for (int i = 0; i < m_codeCount; ++i) {
        switch (m_code[i].n) {
        case CODE_ADD:
            sink.PushAdd();
            break;
        case CODE_SUBTRACT:
            sink.PushSubtract();
            break;
        case CODE_MULTIPLY:
            sink.PushMultiply();
            break;
        case CODE_DIVIDE:
            // Formulas divide whole numbers, the quotient truncated toward zero.
            sink.PushDivide();
            sink.PushFunction(CBiff5FormulaTokens::FUNC_TRUNC, 1);
            break;
        case CODE_PAREN:
            sink.PushParen();
            break;
        case CODE_LITERAL:
            if (++i < m_codeCount)
                sink.PushNumber(double(m_code[i].n));
            break;
        case CODE_TOKEN:
            if (++i < m_codeCount && m_code[i].token) {
                BIFF5_CELL_REF ref;
                ref.Reset();
                GetTokenCell(m_code[i].token->Name(), ref);
                if (currentSheet == tokenSheet)
                    sink.PushOperand(ref);
                else
                    sink.PushCellRef(tokenSheet, ref);
            }
            break;
        default:
            break;
        }
    }
}

template <class WRITER, class FORMAT>
void CExpParserEx::EmitFormula(WRITER& writer, int tokenSheet, int column, const FORMAT* format, double result) const
{
    if (m_codeCount == 0) {
        if (GetError() == ERR_NONE)
            writer.WriteInteger(column, 0, format);
        return;
    }
    if (m_codeCount == 2 && m_code[0].n == CODE_LITERAL) {
        writer.WriteNumber(column, double(m_code[1].n), format);
        return;
    }
    if (m_codeCount == 2 && m_code[0].n == CODE_TOKEN) {
        const CExpToken* token = m_code[1].token;
        if (!token)
            return;
        BIFF5_CELL_REF ref;
        ref.Reset();
        GetTokenCell(token->Name(), ref);
        if (writer.GetSheetIndex() == tokenSheet)
            writer.WriteOperandFormula(column, ref, format, result);
        else
            writer.WriteCellRefFormula(column, tokenSheet, ref, format, result);
        return;
    }
    writer.BeginFormula(column, format, result);
    PushCode(writer, tokenSheet, writer.GetSheetIndex());
    writer.EndFormula();
}
