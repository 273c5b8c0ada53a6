// CBiff5FormulaTokens: the bytes of a BIFF5 cell formula, built by the same push calls
// that the workbook writer offers. Little-endian throughout.
#pragma once

#include "platform/base/Collections.h"
#include "reports/export/BIFF5_CELL_REF.h"

#include <cstring>

class CBiff5FormulaTokens {
public:
    enum : BYTE {
        PTG_ADD = 0x03,
        PTG_SUBTRACT = 0x04,
        PTG_MULTIPLY = 0x05,
        PTG_DIVIDE = 0x06,
        PTG_PAREN = 0x15,
        PTG_NUMBER = 0x1F,
        PTG_REF = 0x44,   // cell reference, value class
        PTG_REF3D = 0x5A, // 3-D cell reference, value class
    };

    void PushAdd() { PutByte(PTG_ADD); }
    void PushSubtract() { PutByte(PTG_SUBTRACT); }
    void PushMultiply() { PutByte(PTG_MULTIPLY); }
    void PushDivide() { PutByte(PTG_DIVIDE); }
    void PushParen() { PutByte(PTG_PAREN); }
    // 0x1F and the value as an IEEE double: 9 bytes.
    void PushNumber(double value)
    {
        PutByte(PTG_NUMBER);
        BYTE raw[8];
        std::memcpy(raw, &value, 8);
        for (BYTE b : raw)
            PutByte(b);
    }
    // A cell of the sheet the formula stands on: 4 bytes.
    void PushOperand(const BIFF5_CELL_REF& ref)
    {
        PutByte(PTG_REF);
        PutRef(ref);
    }
    // A cell of sheet s of this workbook: the external-sheet index 0xFFFF - s, 8 zero
    // bytes, s as first and last sheet, the reference: 18 bytes.
    void PushCellRef(int sheet, const BIFF5_CELL_REF& ref)
    {
        PutByte(PTG_REF3D);
        PutWord(WORD(0xFFFF - sheet));
        for (int i = 0; i < 8; ++i)
            PutByte(0);
        PutWord(WORD(sheet));
        PutWord(WORD(sheet));
        PutRef(ref);
    }

    const CByteArray& GetBytes() const { return m_bytes; }
    int GetLength() const { return m_bytes.GetSize(); }

private:
    void PutByte(BYTE b) { m_bytes.Add(b); }
    void PutWord(WORD w)
    {
        PutByte(BYTE(w));
        PutByte(BYTE(w >> 8));
    }
    void PutRef(const BIFF5_CELL_REF& ref)
    {
        PutWord(ref.row);
        PutByte(ref.column);
    }

    CByteArray m_bytes;
};
