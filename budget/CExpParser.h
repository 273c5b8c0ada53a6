// CExpParser: the budget's integer formula parser and evaluator.
//
// A formula is whole numbers, + - * /, parentheses and token names ("@ShootDays") over
// 32-bit signed integers. Parse compiles the text into postfix code; Execute runs it.
// The parser never throws: every failure is an error code (64-71) that stays readable
// after each call, and a failed evaluation yields 0.
//
// Postfix codes are the spreadsheet formula token numbers, so that CExpParserEx can
// compile the code into a workbook formula by walking it.
#pragma once

#include "platform/base/CString.h"

#include <memory>

class CExpToken;
class CExpTokenList;
class CExpCodeCache;

// One slot of postfix code: an operation code, a literal's value or a token.
union EXP_CODE {
    int n;
    CExpToken* token;
};

class CExpParser {
public:
    enum : int {
        CODE_ADD = 3,
        CODE_SUBTRACT = 4,
        CODE_MULTIPLY = 5,
        CODE_DIVIDE = 6,
        CODE_PAREN = 21,
        CODE_LITERAL = 31, // next slot: the value
        CODE_TOKEN = 68,   // next slot: the token
    };
    enum : BYTE {
        ERR_NONE = 0,
        ERR_DIVIDE_BY_ZERO = 64,
        ERR_PARENTHESIS = 65,
        ERR_INVALID = 66,
        ERR_TOO_LONG = 67,
        ERR_UNRECOGNIZED_TOKEN = 68,
        ERR_TOKENS_NOT_ALLOWED = 69,
        ERR_OVERFLOW = 70,
        ERR_CIRCULAR = 71,
    };
    enum { MAX_CODE = 128, MAX_STACK = 32 };

    CExpParser();
    virtual ~CExpParser();
    CExpParser(const CExpParser&) = delete;
    CExpParser& operator=(const CExpParser&) = delete;

    // The tokens that formulas may name; null refuses every token name (error 69).
    // The list stays the caller's.
    void SetTokenList(CExpTokenList* list) { m_tokenList = list; }
    CExpTokenList* GetTokenList() const { return m_tokenList; }

    // Keeps the parsed code of every formula text seen, so that a formula evaluated
    // again is not parsed again. The cache drops itself when token names or lists change.
    void EnableCache(bool enable);

    // Compiles the text into the code list; on any error the code list is empty.
    // An empty or blank text is an empty code list without error.
    void Parse(const char* text);
    // Runs the code list; value is the result, 0 on error.
    void Execute(int& value);
    // Parse, then Execute when parsing succeeded; value is 0 on failure.
    bool Evaluate(const char* text, int& value);
    // Evaluate, and on failure the error box with the text; answers the success.
    bool EvaluateAndReport(const char* text);

    BYTE GetError() const { return m_error; }
    int GetCodeCount() const { return m_codeCount; }
    const EXP_CODE* GetCode() const { return m_code; }

    // "DIVIDE BY ZERO" ... "CIRCULAR REFERENCE"; empty for any other code.
    static CString GetErrorText(int code);
    // The error box: the error's text, ":  ", the formula and three blanks.
    static void ShowError(int code, const char* formula);

protected:
    // Formula tokens deeper than this are refused (error 67), so that a chain of tokens
    // read from a file cannot exhaust the stack.
    enum { MAX_TOKEN_DEPTH = 256, MAX_PAREN_DEPTH = MAX_CODE };

    void ParseText();
    void ParseExpression();
    void ParseTerm();
    void ParseFactor();
    void SkipBlanks();
    char Peek() const { return m_text[m_position]; }
    void Emit(int n);
    void EmitToken(CExpToken* token);
    void SetError(BYTE code);

    bool Push(int value);
    int Pop();
    int TokenValue(CExpToken* token);

    const char* m_text = "";
    int m_position = 0;
    BYTE m_error = ERR_NONE;
    bool m_abort = false; // a limit was hit: no later error replaces it
    int m_parenDepth = 0;
    int m_tokenDepth = 0;
    CExpTokenList* m_tokenList = nullptr;
    EXP_CODE m_code[MAX_CODE];
    int m_codeCount = 0;
    int m_stack[MAX_STACK];
    int m_stackCount = 0;
    std::unique_ptr<CExpCodeCache> m_ownCache;
    CExpCodeCache* m_cache = nullptr; // m_ownCache, or the cache of the parser that nests this one
};
