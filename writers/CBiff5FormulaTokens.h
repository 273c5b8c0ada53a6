// The tokens of a BIFF5 cell formula. CBiff5TokenPusher holds the push operations over
// any sink with PutByte (the workbook writer's stream, or CBiff5FormulaTokens, which
// keeps the bytes of one formula). Little-endian throughout.
#pragma once

#include "platform/base/Collections.h"
#include "writers/BIFF5_CELL_REF.h"

#include <cstring>

template <class SINK>
class CBiff5TokenPusher {
public:
    enum : BYTE {
        PTG_ADD = 0x03,
        PTG_SUBTRACT = 0x04,
        PTG_MULTIPLY = 0x05,
        PTG_DIVIDE = 0x06,
        PTG_PAREN = 0x15,
        PTG_ATTR = 0x19,
        PTG_NUMBER = 0x1F,
        PTG_AREA = 0x25,    // area, reference class
        PTG_FUNCVAR = 0x42, // function with an argument count, value class
        PTG_REF = 0x44,     // cell reference, value class
        PTG_REF3D = 0x5A,   // 3-D cell reference, value class
    };
    enum : BYTE { ATTR_SUM = 0x10 };
    enum : WORD { FUNC_TRUNC = 197 };

    void PushAdd() { Byte(PTG_ADD); }
    void PushSubtract() { Byte(PTG_SUBTRACT); }
    void PushMultiply() { Byte(PTG_MULTIPLY); }
    void PushDivide() { Byte(PTG_DIVIDE); }
    void PushParen() { Byte(PTG_PAREN); }
    void PushOperator(BYTE token) { Byte(token); }
    // 0x1F and the value as an IEEE double: 9 bytes.
    void PushNumber(double value)
    {
        Byte(PTG_NUMBER);
        BYTE raw[8];
        std::memcpy(raw, &value, 8);
        for (BYTE b : raw)
            Byte(b);
    }
    // A cell of the sheet the formula stands on: 4 bytes.
    void PushOperand(const BIFF5_CELL_REF& ref)
    {
        Byte(PTG_REF);
        Ref(ref);
    }
    // First and last row, first and last column: 7 bytes.
    void PushArea(const BIFF5_CELL_REF& first, const BIFF5_CELL_REF& last)
    {
        Byte(PTG_AREA);
        Word(first.row);
        Word(last.row);
        Byte(first.column);
        Byte(last.column);
    }
    // A cell of sheet s of this workbook: the external-sheet index 0xFFFF - s, 8 zero
    // bytes, s as first and last sheet, the reference: 18 bytes.
    void PushCellRef(int sheet, const BIFF5_CELL_REF& ref)
    {
        Byte(PTG_REF3D);
        Word(WORD(0xFFFF - sheet));
        for (int i = 0; i < 8; ++i)
            Byte(0);
        Word(WORD(sheet));
        Word(WORD(sheet));
        Ref(ref);
    }
    // The option byte and the low byte of value as a word.
    void PushAttr(BYTE option, int value)
    {
        Byte(PTG_ATTR);
        Byte(option);
        Word(WORD(BYTE(value)));
    }
    // A built-in function over the argc values before it.
    void PushFunction(WORD function, int argc)
    {
        Byte(PTG_FUNCVAR);
        Byte(BYTE(argc & 0x7F));
        Word(WORD(function & 0x7FFF));
    }

private:
    void Byte(BYTE b) { static_cast<SINK*>(this)->PutByte(b); }
    void Word(WORD w)
    {
        Byte(BYTE(w));
        Byte(BYTE(w >> 8));
    }
    void Ref(const BIFF5_CELL_REF& ref)
    {
        Word(ref.row);
        Byte(ref.column);
    }
};

class CBiff5FormulaTokens : public CBiff5TokenPusher<CBiff5FormulaTokens> {
public:
    void PutByte(BYTE b) { m_bytes.Add(b); }
    const CByteArray& GetBytes() const { return m_bytes; }
    int GetLength() const { return m_bytes.GetSize(); }

private:
    CByteArray m_bytes;
};
